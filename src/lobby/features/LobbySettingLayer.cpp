#include "lobby/features/LobbySettingLayer.h"

#include "engine/base/WeakRef.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "framework/GModuleManager.h"
#include "framework/GSceneManager.h"
#include "framework/GlobalSetting.h"
#include "framework/ModuleIdDefine.h"
#include "framework/SceneIdDefine.h"
#include "framework/SoundConfig.h"
#include "framework/popups/MessageBox.h"
#include "model/SmartFoxConnection.h"
#include "model/UserInfo.h"
#include "model/UserModel.h"
#include "net/ServerModel.h"
#include "util/ChildAs.h"

namespace {

const char* const kLogoutQuestion = "Quý khách muốn thoát khỏi tài khoản?";

bool isSelected(engine::ui::CheckBox::EventType event) {
    return event == engine::ui::CheckBox::EventType::SELECTED;
}

}  // namespace

FeatureScreen::Options LobbySettingLayer::options() const {
    return {Show::POPUP, Load::NOTIFY_ONLY, Close::BOTTOM_BAR, {}};
}

void LobbySettingLayer::build() {
    bindTap("ButtonChangePassWord", &LobbySettingLayer::ButtonChangePassHandle);
    bindTap("ButtonChangeInfo", &LobbySettingLayer::ButtonChangeInfoHandle);
    bindTap("ButtonReLogin", &LobbySettingLayer::ButtonReloginHandle);
    if (engine::Node* changePass = childAs(root, "ButtonChangePassWord")) {
        changePass->setVisible(!UserModel::Instance()->getUserInfo()->isFacebookAccount);
    }
    SoundConfig* sound = SoundConfig::getInstance();
    bindSwitch("SoundBorder", sound->isSoundEnable(), &LobbySettingLayer::ButtonSoundHandle);
    bindSwitch("MusicBorder", sound->isMusicEnable(), &LobbySettingLayer::ButtonMusicHandle);
    bindSwitch("VibraBorder", GlobalSetting::getInstance()->isVibrateEnable(),
               &LobbySettingLayer::ButtonVibrateHandle);
}

void LobbySettingLayer::bindSwitch(
    const char* border, bool selected,
    void (LobbySettingLayer::*handler)(engine::Ref*, engine::ui::CheckBox::EventType)) {
    auto* box = childAs<engine::ui::CheckBox>(childAs(root, border), "Button");
    if (!box) return;
    box->setSelected(selected);
    box->addEventListener(
        [this, handler](engine::Ref* sender, engine::ui::CheckBox::EventType event) {
            (this->*handler)(sender, event);
        });
}

void LobbySettingLayer::ButtonSoundHandle(engine::Ref*, engine::ui::CheckBox::EventType event) {
    SoundConfig::getInstance()->setSoundEnable(isSelected(event));
}

void LobbySettingLayer::ButtonMusicHandle(engine::Ref*, engine::ui::CheckBox::EventType event) {
    SoundConfig::getInstance()->setMusicEnable(isSelected(event));
}

void LobbySettingLayer::ButtonVibrateHandle(engine::Ref*, engine::ui::CheckBox::EventType event) {
    GlobalSetting::getInstance()->setIsVibrateEnable(isSelected(event));
}

void LobbySettingLayer::openOnTop(GModuleID* id) {
    setVisible(false);
    GModuleManager::showModuleID(engine::Director::getInstance()->getRunningScene(), id, false);
}

void LobbySettingLayer::ButtonChangePassHandle(engine::Ref*) {
    openOnTop(ModuleIdDefine::LOBBY_CHANGE_PASS_LAYER);
}

void LobbySettingLayer::ButtonChangeInfoHandle(engine::Ref*) {
    openOnTop(ModuleIdDefine::LOBBY_CHANGE_INFO_LAYER);
}

void LobbySettingLayer::ButtonReloginHandle(engine::Ref*) {
    MessageBox::question(
        MessageBox::kTitleNotice, kLogoutQuestion,
        Tap::tapped(this, &LobbySettingLayer::ButtonReloginYes),
        // No touches nothing of the screen, so it closes the box even if the screen is gone.
        Tap::tapped([](engine::ui::Widget* sender) { ButtonReloginNo(sender); }));
}

void LobbySettingLayer::ButtonReloginNo(engine::Ref*) {
    MessageBox::close();
}

void LobbySettingLayer::ButtonReloginYes(engine::Ref*) {
    ServerModel::getInstance()->LogoutServer(
        reply<ServerModel::LogoutCallback>([this] { LogoutCallback(); }));
}

void LobbySettingLayer::LogoutCallback() {
    SmartFoxConnection::Disconnect();
    SmartFoxConnection::UnregisterSFSSceneCallbacks();
    UserModel::Instance()->getUserInfo()->ResetUserInfo();
    GlobalSetting::getInstance()->clearLoginInfo();
    // Replaces the lobby, and with it this screen and the question.
    GSceneManager::goSceneID(SceneIdDefine::MENU_SCENE);
}
