/*
 * Shows the user's profile on two tabs and opens the account, shop and history screens from it.
 * The figures come from a statistics request, while the name, VIP marks and avatar come from the
 * local user record. Most screens opened from here hide the profile first, so it stays alive to be
 * shown again. A new avatar runs through its own chain: camera or gallery, showPhoto(), the
 * upload, and then the service, the local record and the game connection are told the new address.
 */
#include "lobby/features/LobbyProfileLayer.h"

#include <boost/make_shared.hpp>
#include <vector>

#include "bridge/NativeHelper.h"
#include "engine/base/WeakRef.h"
#include "engine/device/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/TextureCache.h"
#include "framework/GModuleManager.h"
#include "framework/ModuleIdDefine.h"
#include "framework/popups/MessageBox.h"
#include "lobby/LobbyBottomControlLayer.h"
#include "lobby/features/FeatureModules.h"
#include "model/GameInfo.h"
#include "model/GameModel.h"
#include "model/SmartFoxConnection.h"
#include "model/UserInfo.h"
#include "model/UserModel.h"
#include "net/ServerModel.h"
#include "net/records/ProfileStatisticsInfo.h"
#include "sfs/SetUserVariablesRequest.h"
#include "sfs/SmartFox.h"
#include "sfs/UserVariable.h"
#include "shells/RowList.h"
#include "shop/BuyCardHistoryLayer.h"
#include "shop/BuyCardLayer.h"
#include "table/popups/HistoryBetLayer.h"
#include "util/ChildAs.h"
#include "util/GUtils.h"
#include "util/ImageDownloader.h"
#include "util/PlainFileName.h"

namespace {

const char* const kUploadFailed = "Upload avatar thất bại.";

engine::Node* runningScene() {
    return engine::Director::getInstance()->getRunningScene();
}

// A node missing from the layout is skipped, so callers can pass a lookup straight in without
// checking it.
void showNode(engine::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

}  // namespace

FeatureScreen::Options LobbyProfileLayer::options() const {
    return {Show::POPUP, Load::BOTTOM_BAR, Close::TOP_BAR, {}};
}

void LobbyProfileLayer::build() {
    auto* info = childAs<engine::ui::Widget>(root, "ButtonInfo");
    auto* history = childAs<engine::ui::Widget>(root, "ButtonHistoryTrade");
    // The tags say which tab each button stands for; ButtonTabChangeHandle() reads them back from
    // the sender.
    if (info) info->setTag(TAB_INFO);
    if (history) history->setTag(TAB_HISTORY);
    bindTap("ButtonInfo", &LobbyProfileLayer::ButtonTabChangeHandle);
    bindTap("ButtonHistoryTrade", &LobbyProfileLayer::ButtonTabChangeHandle);
    // The selected tab's button gets false and the other true, the same rule
    // ButtonTabChangeHandle() applies later. It matches the info tab selected at the end of this
    // method.
    setButtonState(info, false);
    if (history) tabButtons_.pushBack(history);
    if (info) tabButtons_.pushBack(info);

    bindTap("InfoPanel/MoneyInfoBorder/ButtonBuyMoney", &LobbyProfileLayer::ButtonBuyCardHandle);
    bindTap("InfoPanel/ButtonChangeAvatar", &LobbyProfileLayer::ButtonChangeAvatarHandle);
    bindTap("InfoPanel/ButtonChangePassWord", &LobbyProfileLayer::ButtonChangePassHandle);
    bindTap("InfoPanel/ButtonChangeInfo", &LobbyProfileLayer::ButtonChangeInfoHandle);
    bindTap("HistoryPanel/ButtonCardHistory", &LobbyProfileLayer::ButtonCardHistoryHandle);
    bindTap("HistoryPanel/ButtonChangeRewardHistory",
            &LobbyProfileLayer::ButtonChangeRewardHistoryHandle);
    bindTap("HistoryPanel/ButtonPlayHistory", &LobbyProfileLayer::ButtonPlayHistoryHandle);
    avatarImage_ = childAs<engine::ui::ImageView>(root, "InfoPanel/ButtonAvatar/AvatarImage");

    if (UserModel::Instance()->getUserInfo()->isFacebookAccount) {
        showNode(childAs(root, "InfoPanel/ButtonChangePassWord"), false);
        showNode(childAs(root, "InfoPanel/ButtonChangeAvatar"), false);
    }
    if (GameModel::Instance()->getGameInfo()->onlyTopup != 0) {
        showNode(childAs(root, "HistoryPanel/ButtonCardHistory"), false);
        showNode(childAs(root, "HistoryPanel/ButtonChangeRewardHistory"), false);
    }
    // Set before updateSubPanelText(), which reads it to choose the visible panel.
    selectedTab_ = TAB_INFO;
    updateSubPanelText();
}

void LobbyProfileLayer::load() {
    ServerModel::getInstance()->GetProfileStatistics(
        reply<ServerModel::ProfileStatisticsCallback>(
            [this](ProfileStatisticsInfo* info) { ProfileStatisticsCallback(info); }));
}

// Redraws just the name from the local record, with no request to the service. The figures are
// redrawn by UpdateProfileStatisticInfo().
void LobbyProfileLayer::UpdateUserInfo() {
    RowList::setText(childAs(root, "InfoPanel"), "DisplayNameText",
                     UserModel::Instance()->getUserInfo()->displayName);
}

void LobbyProfileLayer::updateSubPanelText() {
    // A value that is neither tab leaves the panels as they are; without this check both would be
    // hidden.
    if (selectedTab_ != TAB_INFO && selectedTab_ != TAB_HISTORY) return;
    showNode(childAs(root, "InfoPanel"), selectedTab_ == TAB_INFO);
    showNode(childAs(root, "HistoryPanel"), selectedTab_ == TAB_HISTORY);
}

void LobbyProfileLayer::ButtonTabChangeHandle(engine::Ref* sender) {
    auto* button = dynamic_cast<engine::ui::Widget*>(sender);
    if (!button) return;
    selectedTab_ = button->getTag();
    updateSubPanelText();
    for (engine::ui::Widget* tab : tabButtons_) setButtonState(tab, tab->getTag() != selectedTab_);
}

void LobbyProfileLayer::ProfileStatisticsCallback(ProfileStatisticsInfo* info) {
    // The reference keeps the record alive while it is drawn. A null reply is replaced by a fresh
    // record, because UpdateProfileStatisticInfo() reads its argument unchecked; the name and
    // avatar are then still drawn.
    engine::RefPtr<ProfileStatisticsInfo> shown(info);
    if (!shown) shown = ProfileStatisticsInfo::create();
    UpdateProfileStatisticInfo(shown);
}

// Draws from two sources: `info` gives the figures, `user` gives the name, the avatar and the VIP
// marks. `info` must not be null.
void LobbyProfileLayer::UpdateProfileStatisticInfo(ProfileStatisticsInfo* info) {
    const UserInfo& user = *UserModel::Instance()->getUserInfo();
    engine::Node* panel = childAs(root, "InfoPanel");
    RowList::setText(panel, "DisplayNameText", user.displayName);
    auto inner = [panel](const char* border) { return childAs(panel, border); };
    // Wins against losses, not a percentage: 12 won and 8 lost reads "Tỉ lệ: 12/8".
    RowList::setText(inner("NumWinText"), "Text",
                     "Tỉ lệ: " + std::to_string(info->win) + "/" + std::to_string(info->lose));
    RowList::setText(inner("VipIDText"), "Text", std::to_string(info->vipId));
    RowList::setText(inner("VipPointText"), "Text",
                     GUtils::ConvertMoneyToFormatString(info->vipPoint));
    RowList::setText(inner("LevelPointText"), "Text",
                     std::to_string(info->level) + "/" +
                         GUtils::ConvertMoneyToFormatString(info->point));
    RowList::setText(inner("MoneyInfoBorder"), "MoneyText",
                     GUtils::ConvertMoneyToShortString(info->coin) + " Xu");
    // The frame and icon depend on the local record's vipLevel, not on the vipId written above,
    // and show from level 1 up.
    showNode(childAs(root, "InfoPanel/ButtonAvatar/VipBorder"), user.vipLevel > 0);
    showNode(childAs(root, "InfoPanel/ButtonAvatar/VipIcon"), user.vipLevel > 0);
    // Downloaded on every visit: a changed avatar may keep its address.
    if (!user.avatarUrl.empty() && avatarImage_) {
        ImageDownloader::getInstance().load(avatarImage_, user.avatarUrl, "", ".jpg",
                                            ImageDownloader::Freshness::REFRESH);
    }
}

// Hides the profile instead of closing it, so the screen opened over it can bring the same
// instance back.
void LobbyProfileLayer::openOver(GModuleID* id) {
    setVisible(false);
    GModuleManager::showModuleID(runningScene(), id, false);
}

void LobbyProfileLayer::ButtonBuyCardHandle(engine::Ref*) {
    openOver(ModuleIdDefine::BUY_CARD_LAYER);
    // The shop loads its tabs once it is told where it stands.
    if (BuyCardLayer* shop = BuyCardLayer::existingInstance()) shop->SetIsIngameScene(false);
}

void LobbyProfileLayer::ButtonChangeAvatarHandle(engine::Ref*) {
    // Does not go through openOver(): the profile stays visible beneath the choice and receives
    // its answer.
    GModuleManager::showModuleID(runningScene(), ModuleIdDefine::LOBBY_PROFILE_AVATAR_CHANGE_LAYER,
                                 false);
}

void LobbyProfileLayer::ButtonChangePassHandle(engine::Ref*) {
    openOver(ModuleIdDefine::LOBBY_CHANGE_PASS_LAYER);
}

void LobbyProfileLayer::ButtonChangeInfoHandle(engine::Ref*) {
    openOver(ModuleIdDefine::LOBBY_CHANGE_INFO_LAYER);
}

void LobbyProfileLayer::ButtonCardHistoryHandle(engine::Ref*) {
    openOver(ModuleIdDefine::BUY_CARD_HISTORY_LAYER);
    // Looked up after openOver(), since the screen may not exist until the module manager has
    // shown it.
    if (BuyCardHistoryLayer* history = BuyCardHistoryLayer::existingInstance()) {
        history->SetIsIngameScene(false);
    }
}

void LobbyProfileLayer::ButtonChangeRewardHistoryHandle(engine::Ref*) {
    openOver(ModuleIdDefine::LOBBY_CHANGE_REWARD);
    if (LobbyChangeRewardLayer* exchange = LobbyChangeRewardLayer::existingInstance()) {
        // The exchange's selectedTab starts as TAB_CARD, so the history has to be chosen
        // explicitly.
        exchange->ShowContentByTab(LobbyChangeRewardLayer::TAB_HISTORY);
    }
}

void LobbyProfileLayer::ButtonPlayHistoryHandle(engine::Ref*) {
    openOver(ModuleIdDefine::HISTORY_BET_LAYER);
    HistoryBetLayer* history = HistoryBetLayer::existingInstance();
    if (!history || !history->getIsInit()) return;
    // Its close brings the profile and the bottom bar's buttons back.
    history->setOnClosed(engine::whileAlive(this, [](LobbyProfileLayer* profile) {
        FeatureScreen::showAgain(profile);
        if (LobbyBottomControlLayer* bar = LobbyBottomControlLayer::existingInstance())
            bar->setAllButtonState(true);
    }));
}

void LobbyProfileLayer::TakePhotoAction() {
    NativeHelper::getInstance()->TakePhotoByCamera(
        [](engine::Node* target, engine::Value value) {
            // `target` is the `this` handed over as the last argument, returned as a plain node.
            // The static cast holds only as long as a LobbyProfileLayer is passed there.
            static_cast<LobbyProfileLayer*>(target)->TakePhotoActionDone(target, value);
        },
        this);
}

void LobbyProfileLayer::PickPhotoAction() {
    NativeHelper::getInstance()->TakePhotoByGallery(
        [](engine::Node* target, engine::Value value) {
            static_cast<LobbyProfileLayer*>(target)->PickPhotoActionDone(target, value);
        },
        this);
}

void LobbyProfileLayer::TakePhotoActionDone(engine::Node*, const engine::Value& value) {
    showPhoto(value);
}

void LobbyProfileLayer::PickPhotoActionDone(engine::Node*, const engine::Value& value) {
    showPhoto(value);
}

// Both photo sources end here: the picture is shown at once from the local file, then uploaded.
// The value is a bare file name without its ending, so "abc" becomes "abc.png" in the writable
// folder.
void LobbyProfileLayer::showPhoto(const engine::Value& value) {
    // The camera or gallery can answer long after it was opened, so the screen's state is checked
    // before anything is touched.
    if (!acceptsReplies()) return;
    const std::string name = value.asString();
    // Nothing taken, or a name that would lead out of the writable folder.
    if (!isPlainFileName(name)) return;
    const std::string path = engine::FileUtils::getInstance()->getWritablePath() + name + ".png";
    // A new photo under a reused name must be read again.
    engine::TextureCache::getInstance()->removeTextureForKey(path);
    if (avatarImage_) {
        // A download of the earlier avatar, started by UpdateProfileStatisticInfo(), may still be
        // running for this image. Without forget() it could replace the new photo when it ends.
        ImageDownloader::getInstance().forget(avatarImage_);
        avatarImage_->loadTexture(path);
    }
    // Outside the check above, so the photo is sent even when the layout has no avatar image.
    UploadAvatarPhoto(path);
}

void LobbyProfileLayer::UploadAvatarPhoto(const std::string& path) {
    // The callback captures nothing and is not wrapped in reply(), so the result does not depend
    // on this screen. An upload that ends after the profile has closed still updates the account.
    ServerModel::getInstance()->UploadAvatarPhoto(
        ServerModel::ResultCallback([](bool ok, std::string url) { UploadAvatarPhotoDone(ok, url); }),
        path);
}

// Uses no member of the screen. On failure it returns before any record changes, so the account
// keeps its earlier address; on success `url` is the address the service gave the picture.
void LobbyProfileLayer::UploadAvatarPhotoDone(bool ok, const std::string& url) {
    if (!ok) {
        MessageBox::notice(MessageBox::kTitleError, kUploadFailed);
        return;
    }
    ServerModel::getInstance()->UpdateAvatarUrl(url);
    // Stored before accountChanged(), so anything that reads the record in response finds the new
    // address.
    UserModel::Instance()->getUserInfo()->avatarUrl = url;
    UserModel::Instance()->getFigures().accountChanged();
    // The local shared pointer keeps the client alive through the Send. With no client this step
    // is skipped and the updates above still stand.
    boost::shared_ptr<sfs::SmartFox> client = SmartFoxConnection::Instance()->client;
    if (client) {
        client->Send(boost::make_shared<sfs::SetUserVariablesRequest>(
            std::vector<boost::shared_ptr<sfs::UserVariable>>{
                boost::make_shared<sfs::UserVariable>("avatar", url)}));
    }
}
