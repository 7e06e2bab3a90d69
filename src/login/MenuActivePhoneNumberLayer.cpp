/*
 * Takes a phone number from the player, has the service activate it and moves on to the
 * game-server login, or logs out and returns to the login menu. Both ways run through a call to
 * the service, and its callback changes the screens. The callbacks hide this module, which
 * destroys the object, so the static module calls come last in them.
 */
#include "login/MenuActivePhoneNumberLayer.h"

#include "engine/ui/TextField.h"
#include "framework/GModuleManager.h"
#include "framework/ModuleIdDefine.h"
#include "framework/popups/MessageBox.h"
#include "login/LoginUi.h"
#include "login/MenuLayer.h"
#include "login/MenuLoginGameServerLayer.h"
#include "login/MenuScene.h"
#include "model/UserInfo.h"
#include "model/UserModel.h"
#include "net/ServerModel.h"
#include "util/ChildAs.h"
#include "util/GUtils.h"
#include "util/Tap.h"

namespace {

const char* const kWrongPhone = "Để bảo mật tài khoản, vui lòng nhập đúng số điện thoại.";

}  // namespace

bool MenuActivePhoneNumberLayer::init(GModuleID* id) {
    if (!GModuleLayer::init(id)) return false;
    engine::Node* panel = childAs(root, "PhoneNumberPanel");
    Tap::onTap(childAs<engine::ui::Widget>(root, "ButtonClose"), this,
               &MenuActivePhoneNumberLayer::onTapButtonClose);
    Tap::onTap(childAs<engine::ui::Widget>(panel, "ButtonOK"), this,
               &MenuActivePhoneNumberLayer::onTapButtonOk);
    phoneField = LoginUi::findField(childAs(panel, "TextFieldBorder"), "Text");
    return true;
}

void MenuActivePhoneNumberLayer::onTapButtonOk(engine::Ref*) {
    // The keyboard goes first, so that neither the notice nor the wait for the service sits behind
    // it.
    LoginUi::closeKeyboard({phoneField});
    const std::string phone = LoginUi::textOf(phoneField);
    // An empty or non-numeric entry is answered here, with the same notice a refusal by the
    // service gets, and no request is sent.
    if (phone.empty() || !GUtils::is_number(phone)) {
        MessageBox::notice(nullptr, kWrongPhone, MenuScene::GetScene());
        return;
    }
    ServerModel::getInstance()->ActivePhoneNumber(
        ServerModel::ResultCallback(
            this, [this](bool ok, std::string message) { ActivePhoneNumberCallBack(ok, message); }),
        phone);
}

void MenuActivePhoneNumberLayer::ActivePhoneNumberCallBack(bool ok, const std::string&) {
    if (!ok) {
        // The service's own text is not shown: the notice says what to do.
        MessageBox::notice(nullptr, kWrongPhone, MenuScene::GetScene());
        return;
    }
    // Copies the user id and session token into the game connection. It must come before the
    // game-server screen is shown, because that screen logs in with them.
    MenuLoginGameServerLayer::login();
    // Destroys this screen.
    GModuleManager::hideModuleID(ModuleIdDefine::MENU_ACTIVE_PHONE_NUMBER);
    // From here on only static calls are made: no member of the destroyed screen may be touched.
    GModuleManager::showModuleID(MenuScene::GetScene(), ModuleIdDefine::MENU_LOGIN_GAME_SERVER,
                                 false);
}

void MenuActivePhoneNumberLayer::onTapButtonClose(engine::Ref*) {
    ServerModel::getInstance()->LogoutServer(
        ServerModel::LogoutCallback(this, [this] { LogoutCallback(); }));
}

void MenuActivePhoneNumberLayer::LogoutCallback() {
    // Cleared before the menu returns, so the next login does not start from the old account's
    // record.
    UserModel::Instance()->getUserInfo()->ResetUserInfo();
    // Destroys this screen.
    GModuleManager::hideModuleID(ModuleIdDefine::MENU_ACTIVE_PHONE_NUMBER);
    GModuleManager::hideModuleID(ModuleIdDefine::MENU_REGISTER_LAYER);
    GModuleManager::hideModuleID(ModuleIdDefine::MENU_LOGIN_LAYER);
    // The login menu may still be up beneath (an automatic login that asked for a phone number):
    // a second show would only raise its show counter, and one hide would no longer close it.
    MenuLayer* menu = MenuLayer::existingInstance();
    // All three conditions matter: a menu that was never initialised, or that hangs on another
    // scene, is not on view here and has to be shown again.
    if (menu && menu->getIsInit() && menu->getParent() == MenuScene::GetScene()) return;
    GModuleManager::showModuleID(MenuScene::GetScene(), ModuleIdDefine::MENU_LAYER, false);
}
