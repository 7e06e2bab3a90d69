/*
 * Fills the user header from the user model and carries out what its buttons ask for. setUp()
 * draws the header once, binds the taps to handlers of the bar and registers an observer, through
 * which later changes of coins, account or rewards reach the screen. Taps go to the bar first; the
 * open, ask and quit methods here hold the actions themselves. Opening a screen hides the whole
 * bar, and nothing in this class shows it again.
 */
#include "lobby/topbar/LobbyHeader.h"

#include <string>

#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "framework/GModuleManager.h"
#include "framework/ModuleIdDefine.h"
#include "framework/popups/MessageBox.h"
#include "lobby/HomeScene.h"
#include "lobby/LobbyTopControlLayer.h"
#include "lobby/LobbyUi.h"
#include "lobby/topbar/TopBarWidgets.h"
#include "model/GameInfo.h"
#include "model/GameModel.h"
#include "model/UserFigures.h"
#include "model/UserInfo.h"
#include "model/UserModel.h"
#include "shop/BuyCardLayer.h"
#include "util/ChildAs.h"
#include "util/GUtils.h"
#include "util/ImageDownloader.h"
#include "util/Tap.h"

using namespace TopBarWidgets;

namespace {

engine::Node* runningScene() {
    return engine::Director::getInstance()->getRunningScene();
}

}  // namespace

void LobbyHeader::setUp() {
    engine::Node* root = bar_.root;
    // avatarImage is still null at this first call, so updateUserInfo() skips the download here;
    // the explicit call below, made once the image is found, does it instead.
    updateUserInfo();
    avatarImage = childAs<engine::ui::ImageView>(root, "TopBackGround/AvatarImage");
    downloadOwnAvatar();

    Tap::onTap(childAs<engine::ui::Widget>(root, "TopBackGround/MoneyInfoBorder/ButtonBuyMoney"),
               &bar_, &LobbyTopControlLayer::onTapButtonBuyXuHandle);
    Tap::onTap(childAs<engine::ui::Widget>(root, "ButtonQuitGame"), &bar_,
               &LobbyTopControlLayer::onTapButtonQuitGameHandle);
    auto* reward = childAs<engine::ui::Button>(root, "ButtonReward");
    Tap::onTap(reward, &bar_, &LobbyTopControlLayer::onTapButtonRewardHandle);
    rewardBadge = childAs<engine::ui::ImageView>(reward, "IconNotifi");
    // In top-up-only mode the button is hidden, and the badge, being its child, goes with it.
    if (reward && GameModel::Instance()->getGameInfo()->onlyTopup != 0) reward->setVisible(false);
    Tap::onTap(childAs<engine::ui::Widget>(root, "TopBackGround/ButtonAvatar"), &bar_,
               &LobbyTopControlLayer::onTapButtonAvatarHandle);

    // The header is part of the bar: it lives exactly as long as the observer's owner.
    UserFigures& figures = UserModel::Instance()->getFigures();
    // Changes are ignored until the bar reports itself initialised. Rewards touch the badge alone,
    // while coins and account take the full redraw, which also fetches the avatar again; other
    // figures change nothing here.
    figures.observe(&bar_, [this, &figures](UserFigures::Figure figure) {
        if (!bar_.getIsInit()) return;
        if (figure == UserFigures::Figure::REWARDS) {
            updateCofferRewardNumber(figures.rewards());
        } else if (figure == UserFigures::Figure::COINS ||
                   figure == UserFigures::Figure::ACCOUNT) {
            updateUserInfo();
        }
    });
}

void LobbyHeader::updateUserInfo() {
    const UserInfo& info = *UserModel::Instance()->getUserInfo();
    engine::Node* header = childAs(bar_.root, "TopBackGround");
    setText(childAs(header, "DisplayNameText"), info.displayName);
    setText(childAs(header, "LevelText"), "Level " + std::to_string(info.level));
    setText(childAs(header, "MoneyInfoBorder/MoneyText"),
            GUtils::ConvertMoneyToShortString(info.coin));
    // Both VIP marks depend on the same test, so a level of 0 hides the border and the icon
    // together.
    showNode(childAs(header, "ButtonAvatar/VIPBorder"), info.vipLevel > 0);
    showNode(childAs(header, "VIPIcon"), info.vipLevel > 0);
    if (avatarImage) downloadOwnAvatar();
}

void LobbyHeader::downloadOwnAvatar() {
    // Downloaded on every refresh: a changed avatar keeps its address.
    const std::string& url = UserModel::Instance()->getUserInfo()->avatarUrl;
    // Without an address the picture already in place stays.
    if (url.empty()) return;
    ImageDownloader::getInstance().load(avatarImage, url, "", ".jpg",
                                        ImageDownloader::Freshness::REFRESH);
}

void LobbyHeader::updateCofferRewardNumber(int n) {
    if (!rewardBadge) return;
    // The text is written even when the badge is hidden: n = 0 hides it and sets "0", n = 120
    // shows "120".
    rewardBadge->setVisible(n > 0);
    setText(childAs(rewardBadge, "Text"), std::to_string(n));
}

void LobbyHeader::openProfile() {
    bar_.setVisible(false);
    GModuleManager::showModuleID(runningScene(), ModuleIdDefine::LOBBY_PROFILE_LAYER, false);
}

void LobbyHeader::openCoinShop() {
    bar_.setVisible(false);
    GModuleManager::showModuleID(runningScene(), ModuleIdDefine::BUY_CARD_LAYER, false);
    // The shop is looked up after it has been shown, then told that it was not opened from a game
    // scene.
    if (BuyCardLayer* shop = BuyCardLayer::existingInstance()) shop->SetIsIngameScene(false);
}

void LobbyHeader::openRewards() {
    bar_.setVisible(false);
    // Opened on the home scene, not on the running one that the profile and the shop use.
    GModuleManager::showModuleID(HomeScene::GetScene(), ModuleIdDefine::LOBBY_REWARD_LAYER, false);
}

void LobbyHeader::askQuit() {
    // The answers go to the bar's handlers, not straight to quit() and stay().
    MessageBox::question(MessageBox::kTitleNotice, LobbyUi::kQuitQuestion,
                         Tap::tapped(&bar_, &LobbyTopControlLayer::onTapButtonQuitYes),
                         Tap::tapped(&bar_, &LobbyTopControlLayer::onTapButtonQuitNo),
                         HomeScene::GetScene());
}

void LobbyHeader::quit() {
    engine::Director::getInstance()->end();
}

void LobbyHeader::stay() {
    MessageBox::close();
}
