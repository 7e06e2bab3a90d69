/*
 * Takes a player who is already logged in to the service through to the game server: it asks for
 * the server's address, connects, logs in to the zone, loads the configuration and opens the home
 * scene or the table the player still sits at. Each step is started by the callback or event of
 * the one before. login() must have stored the user id and token first. A failed or lost
 * connection is retried after a pause, a missing address leads to a question, and a refused login
 * or bad configuration ends in a notice. Before a scene change the event listeners are released.
 */
#include "login/MenuLoginGameServerLayer.h"

#include <boost/make_shared.hpp>
#include <string>
#include <vector>

#include "bridge/NativeHelper.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/WeakRef.h"
#include "engine/ui/SpriteFrameCache.h"
#include "engine/ui/Text.h"
#include "framework/GModuleManager.h"
#include "framework/GSceneManager.h"
#include "framework/ModuleIdDefine.h"
#include "framework/SceneIdDefine.h"
#include "framework/popups/MessageBox.h"
#include "login/MenuScene.h"
#include "model/GameInfo.h"
#include "model/GameModel.h"
#include "model/GameplayConfig.h"
#include "model/PlatformSysInfo.h"
#include "model/SmartFoxConnection.h"
#include "model/UserInfo.h"
#include "model/UserModel.h"
#include "net/CoreAPIRequest.h"
#include "net/ServerModel.h"
#include "net/ServerMsg.h"
#include "sfs/BaseEvent.h"
#include "sfs/ExtensionRequest.h"
#include "sfs/LoginRequest.h"
#include "sfs/Room.h"
#include "sfs/SFSEvent.h"
#include "sfs/SFSObject.h"
#include "sfs/SmartFox.h"
#include "util/ChildAs.h"

// Shared by all instances so that the free functions setStatus() and setError() can reach them.
// They point into the current screen's layout, hence the null tests there and the reset in the
// destructor.
engine::ui::Text* MenuLoginGameServerLayer::m_txtStatus = nullptr;
engine::ui::Text* MenuLoginGameServerLayer::m_txtError = nullptr;

namespace {

constexpr float kRetrySeconds = 2.f;
const char* const kStatusCheckingVersion = "Đang kiểm tra phiên bản...";
const char* const kStatusConnecting = "Đang kết nối...";
const char* const kStatusLoggingIn = "Đang đăng nhập tài khoản...";
const char* const kStatusReconnecting = "Đang kết nối lại...";
const char* const kStatusLoggedIn = "Đăng nhập thành công...";
const char* const kStatusToTable = "Đăng nhập vào bàn chơi...";
const char* const kCannotLogIn = "Không thể đăng nhập\nLý do: Không thể kết nối tới server game";
const char* const kConnectionLost = "Không kết nối được tới máy chủ Game";
const char* const kConfigCommand = "load_config";
const char* const kConfigReply = "load_config_response";
const char* const kGameGroup = "games";
const char* const kLobbySheet = "res/LobbyScene/LobbyScene.plist";
constexpr int kOneDieMode = 1;
// Past the service's connect limit, so a request that never reached the service has failed
// first; a reply that still comes later closes the question.
constexpr float kAddressWaitSeconds = static_cast<float>(CoreAPIRequest::kConnectTimeoutSeconds) + 1.f;
// Names the pending wait among the screen's actions, so that it can be stopped without keeping a
// pointer to it.
constexpr int kAddressWaitTag = 0x6A5E;
const char* const kNoAddress = "Không nhận được địa chỉ máy chủ game";
const char* const kNoAddressQuestion =
    "Không nhận được địa chỉ máy chủ game.\nBạn có muốn thử lại không?";

void setStatus(const std::string& text) {
    if (MenuLoginGameServerLayer::m_txtStatus)
        MenuLoginGameServerLayer::m_txtStatus->setString(text);
}

void setError(const std::string& text) {
    if (MenuLoginGameServerLayer::m_txtError) MenuLoginGameServerLayer::m_txtError->setString(text);
}

engine::ui::Text* textNamed(engine::Node* node) {
    return dynamic_cast<engine::ui::Text*>(node);
}

SmartFoxConnection& connection() {
    return *SmartFoxConnection::Instance();
}

void send(boost::shared_ptr<sfs::IRequest> request) {
    // Without a client the request is dropped silently.
    if (connection().client) connection().client->Send(std::move(request));
}

}  // namespace

MenuLoginGameServerLayer::~MenuLoginGameServerLayer() {
    // A newer screen may already have put its own labels here, so only the current instance clears
    // them.
    if (existingInstance() == this) {
        m_txtStatus = nullptr;
        m_txtError = nullptr;
    }
}

// Static because it is called before the screen exists: it stores what LoginZone() will send
// later.
void MenuLoginGameServerLayer::login() {
    const UserInfo& user = *UserModel::Instance()->getUserInfo();
    connection().userid = user.userId;
    connection().sessionToken = user.sessionToken;
}

bool MenuLoginGameServerLayer::init(GModuleID* id) {
    if (!GModuleLayer::init(id)) return false;
    m_txtStatus = textNamed(childAs(root, "txtStatus"));
    m_txtError = textNamed(childAs(root, "txtError"));
    getSmartFoxInfo();
    return true;
}

void MenuLoginGameServerLayer::getSmartFoxInfo() {
    setStatus(kStatusCheckingVersion);
    // The wait is armed before the request goes out, so a reply that comes at once finds it there
    // to stop.
    awaitAddress();
    const PlatformSysInfo& device = *UserModel::Instance()->getPlatformSysInfo();
    ServerModel::getInstance()->GetSmartFoxInfo(
        ServerModel::GameServerCallback(
            this, [this](ServerMsg* msg, GameInfo* info) { onGetSmartFoxInfoCallback(msg, info); }),
        GameModel::Instance()->getGameInfo()->appVersion,
        UserModel::Instance()->getUserInfo()->userName, device.osName);
}

void MenuLoginGameServerLayer::onGetSmartFoxInfoCallback(ServerMsg* msg, GameInfo* info) {
    // An empty reply does not count as an answer: the wait keeps running and ends in the question
    // to the player.
    if (!msg) return;
    addressCame();
    if (!msg->success || !info) {
        // Back to a fresh menu scene first, so the box stands on the scene that stays.
        const std::string message = msg->message;
        UserModel::Instance()->loadLoginScreenAndClearLoginInfo();
        MessageBox::notice(MessageBox::kTitleNotice, message, MenuScene::GetScene());
        return;
    }
    // The app version held here stays: the reply has none, and the game-server query of a
    // later login sends it.
    GameInfo& held = *GameModel::Instance()->getGameInfo();
    // Reduced to 0 or 1: a reply of 2 is stored as 0.
    held.onlyTopup = info->onlyTopup == 1 ? 1 : 0;
    held.host = info->host;
    held.port = info->port;
    held.uploadServer = info->uploadServer;
    held.active1hot = info->active1hot;
    // Needed before connectServer(), which takes the address from the connection; later retries
    // read the same two values again.
    connection().host = info->host;
    connection().port = info->port;
    connectServer();

    const PlatformSysInfo& device = *UserModel::Instance()->getPlatformSysInfo();
    // Sent once the connection attempt is under way. Its outcome is ignored, so a failure here
    // does not hold up the login.
    ServerModel::getInstance()->SendPushNotificationInfo(
        {this, [this](bool, std::string, int) { onSendPushNotificationInfoCallback(); }},
        device.deviceToken, device.osName);
}

void MenuLoginGameServerLayer::onSendPushNotificationInfoCallback() {}

// Runs for the first attempt and for every retry. initServer() comes first because the listeners
// are bound to the client found right after it, and connecting comes last so that no event is
// missed.
void MenuLoginGameServerLayer::connectServer() {
    setStatus(kStatusConnecting);
    SmartFoxConnection::initServer();
    gameServer_.listen(connection().client, this);
    gameServer_.on(sfs::SFSEvent::CONNECTION, &MenuLoginGameServerLayer::OnSmartFoxConnection);
    gameServer_.on(sfs::SFSEvent::CONNECTION_LOST, &MenuLoginGameServerLayer::OnSmartFoxConnectionLost);
    gameServer_.on(sfs::SFSEvent::LOGIN, &MenuLoginGameServerLayer::OnSmartFoxLogin);
    gameServer_.on(sfs::SFSEvent::LOGIN_ERROR, &MenuLoginGameServerLayer::OnSmartFoxLoginError);
    // Reaches nothing of the screen, so it needs no context.
    SmartFoxConnection::AddLogListener(
        sfs::LogLevel::DEBUG, boost::make_shared<sfs::EventListenerDelegate>(&OnDebugMessage, 0));
    SmartFoxConnection::connectToServer(connection().host, connection().port);
}

void MenuLoginGameServerLayer::connectServerDelay(float seconds) {
    // Runs on the screen, so it ends with the screen.
    runAction(engine::Sequence::create(engine::DelayTime::create(seconds),
                                       engine::CallFunc::create([] {
                                           // Looks the screen up again instead of capturing it,
                                           // and does nothing when there is none.
                                           if (auto* screen = existingInstance()) {
                                               screen->connectServer();
                                           }
                                       }),
                                       nullptr));
}

void MenuLoginGameServerLayer::LoginZone() {
    // The user id goes out as text in the place of the user name, 42 as "42", and the session
    // token in the place of the password.
    send(boost::make_shared<sfs::LoginRequest>(std::to_string(connection().userid),
                                               connection().sessionToken, connection().zone));
}

void MenuLoginGameServerLayer::OnSmartFoxConnection(const sfs::BaseEvent& event) {
    boost::shared_ptr<bool> success = event.Params()->Get<bool>("success");
    // An event without the "success" parameter is treated as a failed attempt.
    if (success && *success) {
        setStatus(kStatusLoggingIn);
        setError("");
        LoginZone();
        return;
    }
    setStatus(kStatusReconnecting);
    setError(kCannotLogIn);
    // There is no limit on attempts: each failure schedules the next one after two seconds for as
    // long as the screen lives.
    connectServerDelay(kRetrySeconds);
}

void MenuLoginGameServerLayer::OnSmartFoxConnectionLost(const sfs::BaseEvent&) {
    setError(kConnectionLost);
    // The old listeners go before the retry, which registers a fresh set through connectServer().
    releaseConnection();
    // Left as it was, the screen would wait for events no listener hears: try again as after a
    // failed connection.
    setStatus(kStatusReconnecting);
    connectServerDelay(kRetrySeconds);
}

void MenuLoginGameServerLayer::OnSmartFoxLogin(const sfs::BaseEvent&) {
    // Registered before the request is sent, so the reply cannot arrive unheard. The zone login
    // has to succeed first, as the configuration is requested from within it.
    gameServer_.on(sfs::SFSEvent::EXTENSION_RESPONSE,
                   &MenuLoginGameServerLayer::onSmartFoxExtensionResponse);
    send(boost::make_shared<sfs::ExtensionRequest>(kConfigCommand, sfs::SFSObject::NewInstance()));
}

void MenuLoginGameServerLayer::OnSmartFoxLoginError(const sfs::BaseEvent& event) {
    boost::shared_ptr<std::string> error = event.Params()->Get<std::string>("errorMessage");
    NativeHelper* bridge = NativeHelper::getInstance();
    bridge->TrackingGoogleAnalyticCustom("LOGIN", "userlogin", "userloginerror", 1);
    // The server's reason goes to tracking alone, as an empty text when it is missing; the player
    // sees the fixed notice.
    bridge->AFTrackingEvent("LOGIN", error ? *error : std::string());
    showLoginRefused();
}

void MenuLoginGameServerLayer::onSmartFoxExtensionResponse(const sfs::BaseEvent& event) {
    boost::shared_ptr<std::string> command = event.Params()->Get<std::string>("cmd");
    // Replies to other commands arrive through the same event and are passed over.
    if (!command || *command != kConfigReply) return;
    applyConfiguration(event);
}

void MenuLoginGameServerLayer::OnDebugMessage(sfs::DelegateContext,
                                              boost::shared_ptr<sfs::BaseEvent> event) {
    // Read and dropped: the client's debug output is not kept.
    if (event) event->Params()->Get<std::string>("message");
}

// Drops the scene callbacks of the connection and this screen's own listeners, so that no event
// reaches the screen while it is being replaced or waits for a retry. The client itself is not
// closed here.
void MenuLoginGameServerLayer::releaseConnection() {
    SmartFoxConnection::UnregisterSFSSceneCallbacks();
    gameServer_.cancel();
}

void MenuLoginGameServerLayer::awaitAddress() {
    // Asking again must not leave two waits running, and the flag starts afresh with each request.
    stopActionByTag(kAddressWaitTag);
    askingForAddress_ = false;
    engine::Action* wait = engine::Sequence::create(
        engine::DelayTime::create(kAddressWaitSeconds),
        engine::CallFunc::create(engine::whileAlive(
            this, [](MenuLoginGameServerLayer* screen) { screen->addressNeverCame(); })),
        nullptr);
    wait->setTag(kAddressWaitTag);
    runAction(wait);
}

void MenuLoginGameServerLayer::addressCame() {
    stopActionByTag(kAddressWaitTag);
    // Without an open question there is no box of this screen to close, and closing one anyway
    // could take away another message.
    if (!askingForAddress_) return;
    // A late reply answers the question the player was asked.
    askingForAddress_ = false;
    MessageBox::close();
}

void MenuLoginGameServerLayer::addressNeverCame() {
    setError(kNoAddress);
    // The service's own box about the failed call gives way to the question.
    ConfirmPopup* serviceBox = ConfirmPopup::existingInstance();
    if (serviceBox && serviceBox->getIsInit()) {
        MessageBox::close();
    }
    // Set after the service's box has been closed and before the question opens, so it stands for
    // this question alone and lets addressCame() close it.
    askingForAddress_ = true;
    MessageBox::question(
        MessageBox::kTitleNotice, kNoAddressQuestion,
        MessageBox::closing(engine::whileAlive(this,
                                               [](MenuLoginGameServerLayer* screen) {
                                                   screen->askingForAddress_ = false;
                                                   // The first answer starts the whole request over,
                                                   // with a new wait; the second gives up and returns
                                                   // to the login screen. Both clear the flag first, so
                                                   // a late reply does not close some other box.
                                                   screen->getSmartFoxInfo();
                                               })),
        MessageBox::closing(
            engine::whileAlive(this,
                               [](MenuLoginGameServerLayer* screen) {
                                   screen->askingForAddress_ = false;
                                   UserModel::Instance()->loadLoginScreenAndClearLoginInfo();
                               })),
        MenuScene::GetScene());
}

void MenuLoginGameServerLayer::showLoginRefused() {
    // The popup code passed along tells this notice apart from a plain one; a refused login and an
    // unreadable configuration share it.
    MessageBox::notice(MessageBox::kTitleNotice, kCannotLogIn, MenuScene::GetScene(),
                       POPUP_API_GAME_LOGIN_ERROR);
}

// Last step of the login: reads the configuration and picks the next scene by the rooms the server
// says the player is in. No room leads to the home scene, a game room straight back to its table.
void MenuLoginGameServerLayer::applyConfiguration(const sfs::BaseEvent& event) {
    boost::shared_ptr<sfs::SFSObject> params = event.Params()->Get<sfs::SFSObject>("params");
    if (!GameplayConfig::ReadConfig(params.get())) {
        // Nobody can play on half a configuration: the refused login's way back to the menu.
        releaseConnection();
        showLoginRefused();
        return;
    }
    boost::shared_ptr<sfs::SmartFox> client = connection().client;
    const std::vector<boost::shared_ptr<sfs::Room>> joined =
        client ? client->JoinedRooms() : std::vector<boost::shared_ptr<sfs::Room>>();
    // Also the way out when there is no client, so the code below can use `client` without a test.
    if (joined.empty()) {
        setStatus(kStatusLoggedIn);
        setError("");
        releaseConnection();
        GSceneManager::goSceneID(SceneIdDefine::HOME_SCENE);
        return;
    }
    if (!joined.front() || joined.front()->GroupId() != kGameGroup) return;

    setStatus(kStatusToTable);
    setError("");
    // The local shared pointer keeps the client usable after the release, and its last joined room
    // is read below.
    releaseConnection();
    // This way leads past the home scene, so the lobby's sprite sheet is loaded here before the
    // table opens.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kLobbySheet);
    // A room without its mode is taken for a three-dice table.
    boost::shared_ptr<sfs::Room> last = client->LastJoinedRoom();
    boost::shared_ptr<sfs::RoomVariable> mode = last ? last->GetVariable("roomMode") : nullptr;
    boost::shared_ptr<std::int32_t> value = mode ? mode->GetIntValue() : nullptr;
    // A roomMode of 1 opens INGAME_SCENE_1_XINGAU; 0, any other number or a value that is not an
    // integer opens INGAME_SCENE.
    GSceneManager::goSceneID(value && *value == kOneDieMode ? SceneIdDefine::INGAME_SCENE_1_XINGAU
                                                            : SceneIdDefine::INGAME_SCENE);
}
