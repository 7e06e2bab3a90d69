/*
 * Fills a list with the games the service offers and sends a tap on one to its store page. build()
 * turns the layout's row into a template, load() asks for the games, and the callback clones a row
 * as needed and fills its slots. Each slot's tag is the index of its game in games_, which is how
 * the tap handler finds the record again, so the rows and games_ have to change together.
 */
#include "lobby/features/LobbyNewGameLayer.h"

#include <algorithm>
#include <vector>

#include "bridge/NativeHelper.h"
#include "engine/ui/Text.h"
#include "model/GameInfo.h"
#include "model/GameModel.h"
#include "net/ServerModel.h"
#include "shells/RowList.h"
#include "util/ChildAs.h"
#include "util/GUtils.h"
#include "util/ImageDownloader.h"

namespace {

// Shorter addresses cannot name a picture.
constexpr std::size_t kMinIconUrl = 6;

// Slots count from 0 in the code and from 1 in the layout: slot 0 is "NewGame1", slot 2 is
// "NewGame3".
std::string slotName(int slot) {
    return "NewGame" + std::to_string(slot + 1);
}


}  // namespace

FeatureScreen::Options LobbyNewGameLayer::options() const {
    return {Show::POPUP, Load::BOTTOM_BAR, Close::BOTTOM_BAR, {"ListView"}};
}

std::string LobbyNewGameLayer::iconPath(const std::string& url) {
    return ImageDownloader::cachePath(url, ".jpg");
}

void LobbyNewGameLayer::build() {
    list_ = childAs<engine::ui::ListView>(root, "ListView");
    if (engine::ui::Widget* item = childAs<engine::ui::Widget>(list_, "Item")) {
        // Slot 0 is left alone because a row is cloned only when there is a game for it. The
        // others start hidden, so a short last row shows no blank places.
        for (int slot = 1; slot < kSlotsPerRow; ++slot) {
            if (engine::Node* node = childAs(item, slotName(slot))) node->setVisible(false);
        }
    }
    rowTemplate_ = RowList::takeTemplate(list_, "Item");
}

void LobbyNewGameLayer::load() {
    // In top-ups-only mode the app offers nothing beyond the shop.
    if (GameModel::Instance()->getGameInfo()->onlyTopup != 0) return;
    ServerModel::getInstance()->GetNewGameList(reply<ServerModel::NewGameListCallback>(
        [this](engine::RefVector<NewGameInfo> games) { GetNewGameInfoCallback(games); }));
}

void LobbyNewGameLayer::GetNewGameInfoCallback(const engine::RefVector<NewGameInfo>& games) {
    engine::Node* info = childAs(root, "Info");
    if (info) info->setVisible(games.empty());
    if (games.empty()) return;
    games_ = games;
    if (!list_ || !rowTemplate_) return;
    list_->removeAllItems();
    engine::ui::Widget* row = nullptr;
    int index = 0;
    for (NewGameInfo* game : games_) {
        // With 7 games, indexes 0, 3 and 6 each start a row; index 6 stands alone in the last one,
        // where slots 1 and 2 stay hidden.
        if (index % kSlotsPerRow == 0) {
            row = rowTemplate_->clone();
            list_->pushBackCustomItem(row);
        }
        auto* slot = childAs<engine::ui::Widget>(row, slotName(index % kSlotsPerRow));
        if (slot) {
            slot->setVisible(true);
            slot->setTag(index);
            slot->setTouchEnabled(true);
            Tap::onTap(slot, this, &LobbyNewGameLayer::onTouchOnGameHandle);
            RowList::setText(slot, "gameName", game->name);
            RowList::setText(slot, "playerNumber", game->numberPlayer);
            if (game->urlIcon.size() >= kMinIconUrl) {
                showIcon(childAs<engine::ui::ImageView>(slot, "gameImage"), game->urlIcon);
            }
        }
        ++index;
    }
    list_->refreshView();
}

void LobbyNewGameLayer::showIcon(engine::ui::ImageView* image, const std::string& url) {
    ImageDownloader::getInstance().load(image, url);
}

void LobbyNewGameLayer::onTouchOnGameHandle(engine::Ref* sender) {
    auto* slot = dynamic_cast<engine::ui::Widget*>(sender);
    // The sign is checked before the cast, since -1 as a size_t would be a huge index.
    NewGameInfo* game =
        slot && slot->getTag() >= 0 ? games_.at(static_cast<size_t>(slot->getTag())) : nullptr;
    if (!game || game->bundleName.empty()) return;
    NativeHelper::getInstance()->gotoMarketLink(game->bundleName, game->urlStoreAndroid,
                                                game->urlStoreIos, game->appleId);
}
