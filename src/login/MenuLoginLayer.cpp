/*
 * Logs a player in with a typed account and leads on to the next screen. init() wires the buttons
 * and fills the fields; a tap on login goes through the length checks, sends the query and ends in
 * onLoginCallback(), which picks one of three ways: the game-server login, the phone activation or
 * an error box. The field pointers are good only while the screen exists, so whatever is needed
 * from them must be read before the screen is hidden.
 */
#include "login/MenuLoginLayer.h"

#include "engine/device/UserDefault.h"
#include "engine/ui/TextField.h"
#include "framework/GModuleManager.h"
#include "framework/GlobalSetting.h"
#include "framework/ModuleIdDefine.h"
#include "framework/popups/MessageBox.h"
#include "login/LoginUi.h"
#include "login/MenuLoginGameServerLayer.h"
#include "login/MenuScene.h"
#include "model/UserInfo.h"
#include "model/UserModel.h"
#include "net/ServerModel.h"
#include "util/ChildAs.h"
#include "util/Tap.h"

namespace {

// Reply code of a refused login that opens the phone activation instead of an error box.
constexpr int kCodeNeedsPhone = 1011;
const char* const kNameLength = "Tên phải từ 8 đến 16 ký tự";
const char* const kPasswordLength = "Mật khẩu phải từ 8 đến 16 ký tự";
const char* const kForgotPassword = "Vui lòng liên hệ tổng đài để được hướng dẫn";

}  // namespace

bool MenuLoginLayer::init(GModuleID* id) {
    if (!GModuleLayer::init(id)) return false;
    using Handler = void (MenuLoginLayer::*)(engine::Ref*);
    const struct {
        const char* name;
        Handler handler;
    } buttons[] = {{"btnBack", &MenuLoginLayer::onTapButtonBack},
                   {"btnLogin", &MenuLoginLayer::onTapButtonLogin},
                   {"btnLosePass", &MenuLoginLayer::onTapButtonLosePass}};
    for (const auto& entry : buttons) {
        Tap::onTap(childAs<engine::ui::Widget>(root, entry.name), this, entry.handler);
    }

    accountField = LoginUi::findField(childAs(root, "AccountText"), "TextField");
    LoginUi::styleField(accountField);
    // The lookup may come back null, so the pointer is tested before the field is filled.
    if (accountField) {
        accountField->setString(
            engine::UserDefault::getInstance()->getStringForKey("logedInUsername", ""));
    }
    passwordField = LoginUi::findField(childAs(root, "PassText"), "TextField");
    LoginUi::styleField(passwordField);
    if (passwordField) {
        passwordField->setPasswordEnabled(true);
        passwordField->setString(GlobalSetting::getInstance()->getLogInPassword());
    }
    return true;
}

void MenuLoginLayer::onTapButtonLogin(engine::Ref*) {
    closeKeyboard();
    // Stays null when both fields pass. The name is tested first, so two bad fields give the name
    // message alone, and the password message comes up only once the name is accepted.
    const char* problem = nullptr;
    if (!LoginUi::hasValidLength(LoginUi::textOf(accountField))) {
        problem = kNameLength;
    } else if (!LoginUi::hasValidLength(LoginUi::textOf(passwordField))) {
        problem = kPasswordLength;
    }
    if (problem) {
        MessageBox::notice(nullptr, problem, MenuScene::GetScene());
        return;
    }
    loginAction();
}

void MenuLoginLayer::loginAction() {
    ServerModel::getInstance()->Login(
        ServerModel::ResultWithCodeCallback(
            this,
            [this](bool ok, std::string message, int code) { onLoginCallback(ok, message, code); }),
        LoginUi::textOf(accountField), LoginUi::textOf(passwordField));
}

void MenuLoginLayer::onLoginCallback(bool ok, const std::string& message, int code) {
    if (ok) {
        // Must come before the hide below, because the fields read here go away with the screen.
        GlobalSetting::getInstance()->saveLogInInfo(
            UserLoginType::ACCOUNT, LoginUi::textOf(accountField), LoginUi::textOf(passwordField));
        // Destroys this screen: nothing of it is touched afterwards.
        GModuleManager::hideModuleID(ModuleIdDefine::MENU_LOGIN_LAYER);
        MenuLoginGameServerLayer::login();
        GModuleManager::showModuleID(MenuScene::GetScene(), ModuleIdDefine::MENU_LOGIN_GAME_SERVER,
                                     false);
        return;
    }
    // Nothing is saved on this way and the login screen is not hidden; the typed name goes into
    // the shared user data before the activation screen opens.
    if (code == kCodeNeedsPhone) {
        UserModel::Instance()->getUserInfo()->userName = LoginUi::textOf(accountField);
        GModuleManager::showModuleID(MenuScene::GetScene(),
                                     ModuleIdDefine::MENU_ACTIVE_PHONE_NUMBER, false);
        return;
    }
    MessageBox::notice(MessageBox::kTitleError, message, MenuScene::GetScene());
}

void MenuLoginLayer::onTapButtonLosePass(engine::Ref*) {
    closeKeyboard();
    MessageBox::notice(MessageBox::kTitleNotice, kForgotPassword, MenuScene::GetScene());
}

void MenuLoginLayer::onTapButtonBack(engine::Ref*) {
    closeKeyboard();
    // The menu is shown first and the hide comes last, because it destroys the object whose
    // handler is running.
    GModuleManager::showModuleID(MenuScene::GetScene(), ModuleIdDefine::MENU_LAYER, false);
    GModuleManager::hideModuleID(ModuleIdDefine::MENU_LOGIN_LAYER);
}

void MenuLoginLayer::closeKeyboard() {
    LoginUi::closeKeyboard({accountField, passwordField});
}
