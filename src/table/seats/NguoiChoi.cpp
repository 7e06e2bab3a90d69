/*
 * Fills one seat's widgets from a room user's variables and turns taps on the seat into calls on
 * the table. bindPanel has to run first: it finds the widgets and hooks the taps, and the later
 * methods skip a widget that was not found. SetPlayerID and ResetPlayerArea move the seat between
 * taken and free, and the flag they share also decides what a tap means and whether a picture may
 * be shown.
 */
#include "table/seats/NguoiChoi.h"

#include "engine/base/Color3B.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "framework/GModuleManager.h"
#include "framework/ModuleIdDefine.h"
#include "sfs/User.h"
#include "table/TableProtocol.h"
#include "table/TableVariables.h"
#include "table/seats/IngamePlayerInfoLayer.h"
#include "util/ChildAs.h"
#include "util/GUtils.h"
#include "util/ImageDownloader.h"
#include "util/Tap.h"

namespace {

namespace U = TableProtocol::UserVar;

}  // namespace

void NguoiChoi::bindPanel(engine::Node* panel) {
    button = childAs<engine::ui::Button>(panel, "Button");
    emptyPicture = childAs<engine::ui::ImageView>(button, "Image");
    occupantPanel = childAs<engine::ui::Widget>(panel, "NguoiChoi");
    avatar = childAs<engine::ui::ImageView>(occupantPanel, "HinhDaiDien");
    nameText = childAs<engine::ui::Text>(occupantPanel, "Ten");
    moneyText = childAs<engine::ui::Text>(occupantPanel, "Tien");
    vipBorder = childAs<engine::ui::Widget>(occupantPanel, "Border_Vip");
    vipIcon = childAs<engine::ui::Widget>(occupantPanel, "Icon_Vip");
    // A long name stays inside the seat's box.
    if (nameText) nameText->ignoreContentAdaptWithSize(false);
    Tap::onTap(button, this, &NguoiChoi::onButtonClick);
    // isHouseSeat must be set before this call: on another seat the quit button is neither looked
    // up nor hooked, and quitHouseButton stays null.
    if (isHouseSeat) {
        quitHouseButton = childAs<engine::ui::Button>(panel, "Btn_BoCai");
        Tap::onTap(quitHouseButton, this, &NguoiChoi::OnButtonBoCaiClick);
    }
}

void NguoiChoi::SetPlayerID(const std::string& id) {
    if (occupied) return;
    occupied = true;
    playerId = id;
    if (occupantPanel) occupantPanel->setVisible(true);
    if (emptyPicture) emptyPicture->setVisible(false);

    SeatTable* live = table.get();
    auto user = live ? live->GetUserByPlayerID(id) : nullptr;
    if (!user) return;
    const std::string name = TableVariables::userString(*user, U::DISPLAY_NAME.name);
    const std::string url = TableVariables::userString(*user, U::AVATAR.name);
    const double balance = TableVariables::userDouble(*user, U::BALANCE.name);
    const std::int32_t vip = TableVariables::userInt(*user, U::VIP_USER_LEVEL.name);
    if (nameText) nameText->setString(name);
    UpdateMoney(GUtils::ConvertMoneyToShortString(TableVariables::wholeCoins(balance), false));
    if (vip < 1) {
        DisableVip();
    } else {
        EnableVip();
    }
    // Depends on occupied and playerId being set above: ShowAvatar returns at once on a free seat,
    // and the id is part of the picture's key.
    ShowAvatar(url);
}

void NguoiChoi::ShowAvatar(const std::string& url) {
    if (!avatar || !occupied) return;
    // The default first: a refused address or body fills nothing, and the earlier occupant's
    // (or the earlier address's) picture must not stay.
    avatar->loadTexture(kDefaultAvatar, engine::ui::Widget::TextureResType::PLIST);
    if (url.empty()) {
        // Without an address no new load takes over the avatar, so the downloader has to be told
        // to forget it.
        ImageDownloader::getInstance().forget(avatar);
        return;
    }
    // Keyed by the occupant and the address: a picture still on its way for an earlier
    // occupant, or for the occupant's earlier picture, never lands.
    ImageDownloader::getInstance().load(avatar, url, playerId + " " + url, ".jpg",
                                        ImageDownloader::Freshness::REFRESH, kPageAvatar);
}

void NguoiChoi::ResetPlayerArea() {
    // Until this flag is cleared SetPlayerID ignores any new player, so a seat that changes hands
    // must pass through here first.
    occupied = false;
    playerId.clear();
    if (avatar) ImageDownloader::getInstance().forget(avatar);
    if (occupantPanel) occupantPanel->setVisible(false);
    if (emptyPicture) emptyPicture->setVisible(true);
    if (button) button->setTouchEnabled(true);
}

void NguoiChoi::UpdateMoney(const std::string& text) {
    if (moneyText) moneyText->setString(text);
}

void NguoiChoi::EnableVip() {
    if (vipBorder) vipBorder->setVisible(true);
    if (vipIcon) vipIcon->setVisible(true);
}

void NguoiChoi::DisableVip() {
    if (vipBorder) vipBorder->setVisible(false);
    if (vipIcon) vipIcon->setVisible(false);
}

void NguoiChoi::EnableClick() {
    if (button) button->setTouchEnabled(true);
    if (emptyPicture) emptyPicture->setColor(engine::Color3B::WHITE);
}

void NguoiChoi::DisableClick() {
    if (button) button->setTouchEnabled(false);
    // The gray falls on the empty seat's picture, which is hidden while someone sits here.
    if (emptyPicture) emptyPicture->setColor(engine::Color3B::GRAY);
}

void NguoiChoi::onButtonClick(engine::Ref*) {
    // The table may be gone by the time of a tap, which then does nothing.
    SeatTable* live = table.get();
    if (!live) return;
    if (occupied) {
        auto user = live->GetUserByPlayerID(playerId);
        // An occupant the table can no longer find opens no profile.
        if (!user) return;
        GModuleManager::showModuleID(live->moduleParent(), ModuleIdDefine::INGAME_PLAYER_INFO_LAYER,
                                     false);
        // Looked up after showModuleID, and asked for the profile once the layer reports itself
        // initialised. The layer wants the user name variable, not the id kept by the seat.
        IngamePlayerInfoLayer* info = IngamePlayerInfoLayer::existingInstance();
        if (info && info->getIsInit())
            info->GetFriendProfile(TableVariables::userString(*user, TableProtocol::UserVar::USER_NAME.name));
        return;
    }
    if (isHouseSeat) {
        live->RegisterDealer();
    } else {
        live->SitDown(seatIndex);
    }
}

void NguoiChoi::OnButtonBoCaiClick(engine::Ref*) {
    if (SeatTable* live = table.get()) live->BoCai();
}
