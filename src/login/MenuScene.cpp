/*
 * Takes the player from the start of the menu to a login. After a short delay, and after a lobby
 * that still exists has gone, the service is asked about the app version; its answer leads to the
 * saved login, to enabled login buttons, to an update notice or to another service address and a
 * new check. Each step starts from the callback of the one before, and server replies are dropped
 * once this scene is no longer the current one. A successful login copies the session first, then
 * shows the game-server login and hides the menu.
 */
#include "login/MenuScene.h"

#include "bridge/NativeHelper.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/device/UserDefault.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "engine/ui/Text.h"
#include "framework/GModuleManager.h"
#include "framework/GlobalSetting.h"
#include "framework/ModuleIdDefine.h"
#include "framework/NotificationNames.h"
#include "framework/popups/LoadingLayer.h"
#include "framework/popups/MessageBox.h"
#include "lobby/HomeScene.h"
#include "login/MenuActivePhoneNumberLayer.h"
#include "login/MenuLayer.h"
#include "login/MenuLoginGameServerLayer.h"
#include "login/StoreLink.h"
#include "model/GameInfo.h"
#include "model/GameModel.h"
#include "model/PlatformSysInfo.h"
#include "model/UserInfo.h"
#include "model/UserModel.h"
#include "net/ServerModel.h"
#include "net/ServerMsg.h"
#include "util/ChildAs.h"
#include "util/Tap.h"

namespace {

// Seconds between the device query in init() and the first use of the version it supplies.
constexpr float kVersionCheckDelay = 0.25f;
constexpr int kKeyboardPriority = 1;
constexpr int kCodeNeedsPhone = 1011;
const char* const kCodeForcedUpdate = "1100";
const char* const kCodeNewService = "2200";
// A server may move the service again and again: followed this many times in a row, then the
// player decides.
constexpr int kMaxServiceMovesInARow = 3;
const char* const kMoveRefused = "Địa chỉ máy chủ mới không hợp lệ.";
const char* const kMovesWithoutEnd = "Máy chủ liên tục chuyển địa chỉ, vui lòng thử lại sau.";
const char* const kCannotOpenUpdate =
    "Không thể mở trang cập nhật. Vui lòng cập nhật ứng dụng từ cửa hàng.";
const char* const kQuitQuestion = "Quý khách có muốn thoát khỏi Kivra không?";

// A null scene gives false as well, so init() can pass on whatever the director returns.
bool isMenuScene(engine::Scene* scene) {
    return dynamic_cast<MenuScene*>(scene) != nullptr;
}

PlatformSysInfo& device() {
    return *UserModel::Instance()->getPlatformSysInfo();
}

UserInfo& user() {
    return *UserModel::Instance()->getUserInfo();
}

}  // namespace

MenuScene::~MenuScene() {
    // The listener is registered by priority and not tied to a node, and its lambda holds this
    // scene's raw pointer, so it has to be removed here. The director is asked for only if it
    // still exists, which may not be so at shutdown.
    if (keyboardListener && engine::Director::hasInstance()) {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(
            keyboardListener);
    }
    // The lobby observer captures this scene too and may still be waiting.
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
}

bool MenuScene::init(GSceneID* id) {
    // A scene is set up once; the scene manager builds a new one for every entry.
    if (sceneId) return false;
    engine::Director* director = engine::Director::getInstance();
    // True when this scene takes the place of another menu scene, which CheckForAutoLogin() uses
    // to hold back the automatic login. It is read at the start of the set-up, while the director
    // still knows the earlier scene.
    rebuilt_ = isMenuScene(director->getRunningScene()) || isMenuScene(director->getNextScene());
    if (!GScene::init(id)) return false;

    // Started before the delayed call below, which reads the version.
    NativeHelper::getInstance()->GetDeviceSysInfo();
    GModuleManager::showModuleID(this, ModuleIdDefine::MENU_LAYER, false);
    runAction(engine::Sequence::create(
        engine::DelayTime::create(kVersionCheckDelay),
        engine::CallFunc::create([this] { WaitGetDeviceInfoCallBack(); }), nullptr));

    keyboardListener = engine::EventListenerKeyboard::create();
    keyboardListener->onKeyReleased = [this](engine::EventKeyboard::KeyCode key,
                                             engine::Event* event) { onKeyReleased(key, event); };
    director->getEventDispatcher()->addEventListenerWithFixedPriority(keyboardListener,
                                                                      kKeyboardPriority);
    return true;
}

// Runs once, when the delay is over. The version check goes out from here or, as long as a lobby
// scene exists, later from HomeDestructorCallBack().
void MenuScene::WaitGetDeviceInfoCallBack() {
    // The player may have left the menu during the delay.
    if (!isCurrent()) return;
    const std::string& appVersion = device().appVersion;
    versionText = childAs<engine::ui::Text>(root, "VerText");
    if (versionText) versionText->setString("Ver " + appVersion);
    GameModel::Instance()->getGameInfo()->appVersion = appVersion;

    Tap::onTap(childAs<engine::ui::Widget>(root, "ButtonHelp"), this, &MenuScene::ButtonHelpHandle);

    if (HomeScene::GetScene()) {
        // The lobby is still being torn down; its destructor posts "userid".
        engine::NotificationCenter::getInstance()->addObserver(
            this, [this](engine::Ref* sender) { HomeDestructorCallBack(sender); },
            NotificationNames::kLobbyGone, this);
        return;
    }
    CheckAppVersion();
}

void MenuScene::HomeDestructorCallBack(engine::Ref*) {
    // One check per entry, however often the notification comes.
    engine::NotificationCenter::getInstance()->removeObserver(this, NotificationNames::kLobbyGone);
    CheckAppVersion();
}

// Asked on entry, again after each accepted service move, and again when the player closes a
// notice that offers a retry. The scene test matters most for the lobby notification, which can
// come at a late moment.
void MenuScene::CheckAppVersion() {
    if (!isCurrent()) return;
    ServerModel::getInstance()->CheckAppVersion(
        ServerModel::VersionCallback(this,
                                     [this](ServerMsg* msg) { onCheckAppVersionCallback(msg); }),
        device().appVersion, device().osName);
}

// Sorts the reply: success goes on to the saved login, a forced update asks for the store, a move
// changes the service address and repeats the check, and another code just shows its message with
// a retry. A null reply is ignored.
void MenuScene::onCheckAppVersionCallback(ServerMsg* msg) {
    if (!msg || !isCurrent()) return;
    // Any other answer breaks the row, so only moves that follow each other directly are counted.
    if (msg->code != kCodeNewService) serviceMovesInARow_ = 0;
    if (msg->success) {
        CheckForAutoLogin();
        return;
    }
    // Done for every unsuccessful reply before its code is looked at. One with an empty code does
    // nothing more: no box appears and the player can log in by hand.
    enableLoginButtons();
    if (msg->code == kCodeForcedUpdate) {
        // Kept in a member because the tap on the notice comes after this reply has been handled.
        storeLink = msg->url;
        MessageBox::notice(MessageBox::kTitleNotice, msg->message,
                           Tap::tapped(this, &MenuScene::onClickCheckAppVersionFAILCallBack), this);
    } else if (msg->code == kCodeNewService) {
        followServiceMove(*msg);
        return;
    } else if (!msg->code.empty()) {
        MessageBox::notice(MessageBox::kTitleNotice, msg->message,
                           Tap::tapped(this, &MenuScene::ButtonCheckAppVerCallBack), this);
    }
}

void MenuScene::onClickCheckAppVersionFAILCallBack(engine::Ref*) {
    // The store link comes from the server: only a secure address or a store link is opened.
    if (!StoreLink::canOpen(storeLink)) {
        // Closing would only bring the same notice back at the next start.
        MessageBox::close();
        MessageBox::notice(MessageBox::kTitleNotice, kCannotOpenUpdate, MenuScene::GetScene());
        return;
    }
    // The link is handed to the platform first, then the app ends, so the outdated version does
    // not go on to a login.
    NativeHelper::getInstance()->OpenWebURL(storeLink);
    engine::Director::getInstance()->end();
}

void MenuScene::followServiceMove(const ServerMsg& msg) {
    // The server's own text, if there is any, stands on a line above the notice; an empty one adds
    // no blank line.
    const std::string prefix = msg.message.empty() ? std::string() : msg.message + "\n";
    // The reply parser leaves the address empty unless it may receive the later queries.
    if (!ServerModel::getInstance()->setBaseUrl(msg.url2)) {
        // The row starts anew, since the next check is made by the player's tap and not by the
        // server's move.
        serviceMovesInARow_ = 0;
        MessageBox::notice(MessageBox::kTitleNotice, prefix + kMoveRefused,
                           Tap::tapped(this, &MenuScene::ButtonCheckAppVerCallBack), this);
        return;
    }
    // The first three moves bring the count to 1, 2 and 3 and are followed; the fourth makes it 4
    // and stops. The new address has been accepted by then, so a retry from the notice asks that
    // address, with a fresh count of moves.
    if (++serviceMovesInARow_ > kMaxServiceMovesInARow) {
        serviceMovesInARow_ = 0;
        MessageBox::notice(MessageBox::kTitleNotice, prefix + kMovesWithoutEnd,
                           Tap::tapped(this, &MenuScene::ButtonCheckAppVerCallBack), this);
        return;
    }
    CheckAppVersion();
}

void MenuScene::ButtonCheckAppVerCallBack(engine::Ref*) {
    MessageBox::close();
    CheckAppVersion();
}

// Only a menu that did not replace another menu uses the saved login, and only with the stored
// flag at 1; a missing flag reads as 0. Otherwise the buttons are enabled and the player chooses.
void MenuScene::CheckForAutoLogin() {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    if (rebuilt_ || store->getIntegerForKey("logedIn", 0) != 1) {
        enableLoginButtons();
        return;
    }
    // Every other stored type takes the way of the account login with name and password.
    if (store->getIntegerForKey("logedInType", 0) == static_cast<int>(UserLoginType::FACEBOOK)) {
        CallFBInit();
    } else {
        CallLoginService();
    }
}

// Sends the saved name and password without any field on screen; the reply is handled much as in
// the account login screen, but a failure enables the menu's buttons.
void MenuScene::CallLoginService() {
    const std::string userName =
        engine::UserDefault::getInstance()->getStringForKey("logedInUsername", "");
    const std::string password = GlobalSetting::getInstance()->getLogInPassword();
    ServerModel::getInstance()->Login(
        ServerModel::ResultWithCodeCallback(
            this,
            [this](bool ok, std::string message, int code) { onLoginCallback(ok, message, code); }),
        userName, password);
}

void MenuScene::onLoginCallback(bool ok, const std::string& message, int code) {
    if (!isCurrent()) return;
    if (ok) {
        NativeHelper* bridge = NativeHelper::getInstance();
        bridge->AFSetCurrencyCode("VND");
        bridge->AFSetCustomerUserId(user().userName);
        // Has to precede the next line: the game-server screen logs in with the id and token
        // copied here.
        MenuLoginGameServerLayer::login();
        GModuleManager::showModuleID(this, ModuleIdDefine::MENU_LOGIN_GAME_SERVER, false);
        GModuleManager::hideModuleID(ModuleIdDefine::MENU_LAYER);
        return;
    }
    if (code == kCodeNeedsPhone) {
        // No field holds the name here, so it comes from the same stored key that was used for the
        // query.
        user().userName =
            engine::UserDefault::getInstance()->getStringForKey("logedInUsername", "");
        GModuleManager::showModuleID(this, ModuleIdDefine::MENU_ACTIVE_PHONE_NUMBER, false);
        return;
    }
    enableLoginButtons();
    MessageBox::notice(MessageBox::kTitleError, message, MenuScene::GetScene());
}

void MenuScene::CallFBInit() {
    // The bridge holds the scene weakly and runs the answer on it only while it is running.
    NativeHelper::getInstance()->LoginFacebook(
        [](engine::Node* target, engine::Value value) {
            // The cast holds because the target is the scene passed as the last argument below.
            static_cast<MenuScene*>(target)->LoginFacebookDone(target, value);
        },
        this);
}

void MenuScene::LoginFacebookDone(engine::Node*, const engine::Value& value) {
    const std::string token = value.asString();
    // Without a token there is nothing to send, so the login ends here with no query and no box.
    if (token.empty() || !isCurrent()) return;
    ServerModel::getInstance()->LoginFB(
        ServerModel::ResultWithCodeCallback(this,
                                            [this](bool ok, std::string message, int code) {
                                                onLoginFBCallback(ok, message, code);
                                            }),
        token);
}

void MenuScene::onLoginFBCallback(bool ok, const std::string& message, int code) {
    if (!isCurrent()) return;
    if (ok) {
        // Name and password are left empty because the stored type is enough: the next automatic
        // login asks the bridge for a token again.
        GlobalSetting::getInstance()->saveLogInInfo(UserLoginType::FACEBOOK, "", "");
        MenuLoginGameServerLayer::login();
        GModuleManager::showModuleID(this, ModuleIdDefine::MENU_LOGIN_GAME_SERVER, false);
        GModuleManager::hideModuleID(ModuleIdDefine::MENU_LAYER);
        return;
    }
    // Here the phone request counts as a sign-up and is reported as one. Unlike the account login,
    // this way also saves the login type before the activation screen opens.
    if (code == kCodeNeedsPhone) {
        const std::string label = "userName:" + user().userName;
        NativeHelper* bridge = NativeHelper::getInstance();
        bridge->TrackingGoogleAnalyticCustom("USER", "signupfb", label, user().userId);
        bridge->AFTrackingEvent("signupfb", label);
        GlobalSetting::getInstance()->saveLogInInfo(UserLoginType::FACEBOOK, "", "");
        GModuleManager::showModuleID(this, ModuleIdDefine::MENU_ACTIVE_PHONE_NUMBER, false);
        return;
    }
    enableLoginButtons();
    // A refused token also drops the saved login, whereas onLoginCallback() leaves the saved
    // account in place.
    GlobalSetting::getInstance()->clearLoginInfo();
    MessageBox::notice(MessageBox::kTitleError, message, MenuScene::GetScene());
}

// The back key goes to the first taker: a loading layer swallows it, then an open module that can
// be closed by it is closed, then the phone activation keeps it. Only when none of them applies is
// the player asked about leaving, so the order of these tests decides what one press does.
void MenuScene::onKeyReleased(engine::EventKeyboard::KeyCode keyCode, engine::Event*) {
    if (keyCode != engine::EventKeyboard::KeyCode::KEY_BACK || !isCurrent()) return;
    // Asks for a layer that already exists, so a press of the key does not create one.
    LoadingLayer* blocker = LoadingLayer::existingInstance();
    if (blocker && blocker->getIsInit()) return;
    if (GModuleManager::hideBackKeyDestroyListModule()) return;
    MenuActivePhoneNumberLayer* activation = MenuActivePhoneNumberLayer::existingInstance();
    if (activation && activation->getIsInit()) return;

    MessageBox::question(MessageBox::kTitleNotice, kQuitQuestion,
                         Tap::tapped(this, &MenuScene::ButtonQuitYes),
                         Tap::tapped(this, &MenuScene::ButtonQuitNo), this);
}

void MenuScene::ButtonQuitYes(engine::Ref*) {
    engine::Director::getInstance()->end();
}

void MenuScene::ButtonQuitNo(engine::Ref*) {
    MessageBox::close();
}

void MenuScene::ButtonHelpHandle(engine::Ref*) {
    GModuleManager::showModuleID(this, ModuleIdDefine::MENU_HELP_LAYER, false);
}

// Shared by all the ways that end without an automatic login. The menu module may be hidden or not
// yet set up when a late reply arrives, hence both tests.
void MenuScene::enableLoginButtons() {
    MenuLayer* menu = MenuLayer::existingInstance();
    if (menu && menu->getIsInit()) menu->SetTouchLayer(true);
}
