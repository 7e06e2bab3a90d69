#include "lobby/features/LobbyNewGameLayer.h"

#include <algorithm>
#include <vector>

#include "bridge/NativeHelper.h"
#include "engine/base/WeakRef.h"
#include "engine/device/FileUtils.h"
#include "engine/device/HttpResponse.h"
#include "engine/ui/Text.h"
#include "lobby/features/RowList.h"
#include "model/GameInfo.h"
#include "model/GameModel.h"
#include "net/ServerModel.h"
#include "util/GUtils.h"
#include "util/md5.h"

namespace {

// Shorter addresses cannot name a picture.
constexpr std::size_t kMinIconUrl = 6;
const char* const kHtmlStart = "<html>";

std::string slotName(int slot) {
    return "NewGame" + std::to_string(slot + 1);
}

bool isHtml(const std::vector<char>& body) {
    const std::string start(kHtmlStart);
    return body.size() >= start.size() && std::equal(start.begin(), start.end(), body.begin());
}

}  // namespace

FeatureScreen::Options LobbyNewGameLayer::options() const {
    return {Show::POPUP, Load::BOTTOM_BAR, Close::BOTTOM_BAR, {{"ListView"}}};
}

std::string LobbyNewGameLayer::iconPath(const std::string& url) {
    return engine::FileUtils::getInstance()->getWritablePath() + md5(url) + ".jpg";
}

void LobbyNewGameLayer::build() {
    list_ = findAs<engine::ui::ListView>({"ListView"});
    if (engine::ui::Widget* item =
            list_ ? dynamic_cast<engine::ui::Widget*>(list_->getChildByName("Item")) : nullptr) {
        for (int slot = 1; slot < kSlotsPerRow; ++slot) {
            if (engine::Node* node = item->getChildByName(slotName(slot))) node->setVisible(false);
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
    engine::Node* info = find({"Info"});
    if (info) info->setVisible(games.empty());
    if (games.empty()) return;
    games_ = games;
    if (!list_ || !rowTemplate_) return;
    list_->removeAllItems();
    engine::ui::Widget* row = nullptr;
    int index = 0;
    for (NewGameInfo* game : games_) {
        if (index % kSlotsPerRow == 0) {
            row = rowTemplate_->clone();
            list_->pushBackCustomItem(row);
        }
        auto* slot =
            dynamic_cast<engine::ui::Widget*>(row->getChildByName(slotName(index % kSlotsPerRow)));
        if (slot) {
            slot->setVisible(true);
            slot->setTag(index);
            slot->setTouchEnabled(true);
            Tap::onTap(slot, this, &LobbyNewGameLayer::onTouchOnGameHandle);
            RowList::setText(slot, "gameName", game->name);
            RowList::setText(slot, "playerNumber", game->numberPlayer);
            if (game->urlIcon.size() >= kMinIconUrl) {
                showIcon(dynamic_cast<engine::ui::ImageView*>(slot->getChildByName("gameImage")),
                         game->urlIcon);
            }
        }
        ++index;
    }
    list_->refreshView();
}

void LobbyNewGameLayer::showIcon(engine::ui::ImageView* image, const std::string& url) {
    const std::string path = iconPath(url);
    if (engine::FileUtils::getInstance()->isFileExist(path)) {
        if (image) image->loadTexture(path);
        return;
    }
    engine::WeakRef<engine::ui::ImageView> target(image);
    GUtils::GetDataFromUrl(
        url.c_str(),
        [target, path](engine::network::HttpClient*, engine::network::HttpResponse* response) {
            if (!response || !response->isSucceed()) return;
            const std::vector<char>* body = response->getResponseData();
            // An error page is no picture: the slot keeps its layout picture.
            if (!body || isHtml(*body) || !GUtils::SaveBufferToFile(body, path.c_str())) return;
            if (engine::ui::ImageView* live = target.get()) live->loadTexture(path);
        },
        (md5(url) + ".jpg").c_str());
}

void LobbyNewGameLayer::onTouchOnGameHandle(engine::Ref* sender) {
    auto* slot = dynamic_cast<engine::ui::Widget*>(sender);
    NewGameInfo* game =
        slot && slot->getTag() >= 0 ? games_.at(static_cast<size_t>(slot->getTag())) : nullptr;
    if (!game || game->bundleName.empty()) return;
    NativeHelper::getInstance()->gotoMarketLink(game->bundleName, game->urlStoreAndroid,
                                                game->urlStoreIos, game->appleId);
}
