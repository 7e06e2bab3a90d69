/*
 * Builds the world each lobby test runs in and takes it down again. SetUp resets the engine and
 * the process-wide models, starts a picture host, a simulated web service and a local game server,
 * then logs the seeded player in. A test scripts the replies it needs and enters the lobby, which
 * logs into the zone first if no user is logged in there. The answer helpers must run before the
 * call they are meant for, and the room helpers after the zone login, since their events go to the
 * connected client.
 */
#include "LobbyFixture.h"

#include <stdlib.h>

#include <boost/make_shared.hpp>
#include <chrono>
#include <filesystem>
#include <thread>

#include "android/SigningKey.h"
#include "bridge/NativeHelper.h"
#include "engine/device/FileUtils.h"
#include "engine/device/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/EngineReset.h"
#include "engine/testing/FrameDriver.h"
#include "engine/testing/WidgetHelpers.h"
#include "engine/ui/Text.h"
#include "framework/GModuleID.h"
#include "framework/GModuleLayer.h"
#include "framework/GSceneID.h"
#include "framework/GSceneManager.h"
#include "framework/GlobalSetting.h"
#include "framework/SceneIdDefine.h"
#include "framework/SoundConfig.h"
#include "framework/popups/ConfirmPopup.h"
#include "framework/popups/LoadingLayer.h"
#include "lobby/HomeScene.h"
#include "model/GameInfo.h"
#include "model/GameModel.h"
#include "model/GameplayConfig.h"
#include "model/KivraRoomConfig.h"
#include "model/PlatformSysInfo.h"
#include "model/SmartFoxConnection.h"
#include "model/UserInfo.h"
#include "model/UserModel.h"
#include "net/ServerModel.h"
#include "sfs/LoginRequest.h"
#include "sfs/RoomVariable.h"
#include "sfs/ServerMessage.h"
#include "sfs/SmartFox.h"
#include "shop/PurchaseVerifier.h"
#include "util/ImageDownloader.h"

namespace lobby_test {

namespace {

// Runs at both ends of a test, because these objects outlive the fixture and would carry a session
// or settings into the next one. The platform information is initialised again after the user
// model is cleared.
void resetSingletons() {
    GlobalSetting::resetForTesting();
    SoundConfig::resetForTesting();
    NativeHelper::resetForTesting();
    engine::UserDefault::resetForTesting();
    UserModel::Instance()->clear();
    UserModel::Instance()->getPlatformSysInfo()->init();
    GameModel::Instance()->clear();
    GameplayConfig::resetForTesting();
    ImageDownloader::getInstance().reset();
    PurchaseVerifier::resetForTesting();
}

// Replaces the whole table, so a second call in one test leaves no rows of the first.
void fillTable(RoomConfigTable& table, const std::vector<Limits>& rows) {
    table.clear();
    for (const Limits& row : rows) {
        auto* config = new KivraRoomConfig();
        config->init();
        config->minBet = row.minBet;
        config->maxBet = row.maxBet;
        config->maxInstance = row.maxInstance;
        config->minBalanceOfJoin = row.minBalanceOfJoin;
        table.insert(row.type, config);
        // Drops the reference that came with new; it has to follow the insert, after which the
        // table is the holder.
        config->release();
    }
}

}  // namespace

void LobbyTest::SetUp() {
    // mkdtemp overwrites the six X characters in place, so the path must be a modifiable string,
    // and it names the real folder only after the call.
    std::string pattern = (std::filesystem::temp_directory_path() / "tolvane-lobby-XXXXXX");
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    // File names are appended straight to the writable path, so it has to end in a slash.
    folder_ = pattern + "/";
    engine::testing::resetEngine();
    engine::FileUtils::getInstance()->setWritablePath(folder_);
    resetSingletons();

    pictures_ = std::make_unique<PictureServer>();
    ASSERT_TRUE(pictures_->ok());
    sim::ServiceSimulator::Options options;
    options.devicePublicKey = android::SigningKey::instance().publicKey();
    service_ = std::make_unique<sim::ServiceSimulator>(options);
    service_->setGameServerAddress(kGameHost, kGamePort);
    const auto started = service_->start();
    ASSERT_TRUE(started.ok) << started.error;
    // The address is known only once the service has started, and it must be set before logIn
    // sends its request.
    ASSERT_TRUE(ServerModel::getInstance()->setBaseUrl(started.baseAddress));

    gameServer_ = std::make_unique<sfs::testing::TestServer>(kGameHost, kGamePort);
    ASSERT_TRUE(gameServer_->IsListening());
    // The zone login name is the user id, so the server knows the user by the service's id.
    gameServer_->SetLoginScript([](const sfs::LoginAttempt& attempt) {
        // The name "100001" becomes id 100001, which equals kUserId, the id the pushes and the
        // logout address. A name that doesn't start with a number would give 0.
        return sfs::LoginResult::Accept(attempt.userName, std::atoi(attempt.userName.c_str()));
    });

    // An empty scene gives the director something to run while logIn steps frames waiting for its
    // reply.
    engine::Director::getInstance()->runWithScene(engine::Scene::create());
    logIn();
    // Written after the login, so these values replace anything it stored there.
    GameInfo& game = *GameModel::Instance()->getGameInfo();
    game.host = kGameHost;
    game.port = kGamePort;
    game.active1hot = 1;
    // Columns follow Limits: the first row is type 1000 with bets from 1000 to 50000, at most 2
    // instances and 20000 needed to join. The one-die rows ask for twice the entry balance, 40000
    // for the same type.
    setRoomTypes({{1000, 1000, 50000, 2, 20000},
                  {5000, 5000, 250000, 2, 100000},
                  {10000, 10000, 500000, 1, 500000}},
                 {{1000, 1000, 50000, 1, 40000},
                  {5000, 5000, 250000, 1, 200000},
                  {10000, 10000, 500000, 0, 1000000}});
}

// Pending exchanges finish while the servers still answer; then the client and the engine go, and
// the servers last. GoogleTest also calls this after a fatal failure in SetUp, so the service
// pointer may still be null.
void LobbyTest::TearDown() {
    settle();
    SmartFoxConnection::Disconnect();
    SmartFoxConnection::Instance()->client.reset();
    engine::testing::shutDownEngine();
    gameServer_.reset();
    if (service_) service_->stop();
    service_.reset();
    pictures_.reset();
    resetSingletons();
    std::error_code ignored;
    // The error_code form keeps a failed deletion from throwing out of the teardown.
    std::filesystem::remove_all(folder_, ignored);
}

// The list of types comes from the three-dice rows alone, in their order; a type found only in
// `oneDie` gets a configuration but no place in the list.
void LobbyTest::setRoomTypes(const std::vector<Limits>& threeDice,
                             const std::vector<Limits>& oneDie) {
    auto types = boost::make_shared<std::vector<std::int32_t>>();
    for (const Limits& row : threeDice) types->push_back(row.type);
    GameplayConfig::ROOM_TYPES = types;
    fillTable(GameplayConfig::ROOM_CONFIGS, threeDice);
    fillTable(GameplayConfig::ROOM_CONFIGS_ONE, oneDie);
}

void LobbyTest::logIn() {
    bool loggedIn = false;
    ServerModel::getInstance()->Login([&loggedIn](bool ok, std::string, int) { loggedIn = ok; },
                                      "nguoichoi01", "matkhau0001");
    // A refused login leaves the flag false, so it shows up as the poll running out.
    ASSERT_TRUE(stepUntil([&] { return loggedIn; }));
    ASSERT_TRUE(settle());
    ASSERT_EQ(kUserId, UserModel::Instance()->getUserInfo()->userId);
}

// Needs logIn first, since the zone login presents the session token from the user record.
void LobbyTest::connectToZone() {
    SmartFoxConnection* connection = SmartFoxConnection::Instance();
    connection->userid = kUserId;
    connection->sessionToken = UserModel::Instance()->getUserInfo()->sessionToken;
    SmartFoxConnection::initServer();
    SmartFoxConnection::connectToServer(kGameHost, kGamePort);
    // Fetched after the connection is set up, because TearDown leaves the connection object
    // without a client.
    boost::shared_ptr<sfs::SmartFox> client = connection->client;
    ASSERT_TRUE(stepUntil([&] { return client->IsConnected(); }));
    client->Send(boost::make_shared<sfs::LoginRequest>(std::to_string(kUserId),
                                                       connection->sessionToken, connection->zone));
    // The client has a user of its own only once the zone has accepted the login, so this is the
    // sign to go on.
    ASSERT_TRUE(stepUntil([&] { return client->MySelf() != nullptr; }));
    SmartFoxConnection::UnregisterSFSSceneCallbacks();
}

void LobbyTest::enterLobby(bool startUpNotice) {
    boost::shared_ptr<sfs::SmartFox> client = SmartFoxConnection::Instance()->client;
    // A later call in the same test keeps the zone login and only enters the scene again.
    if (!client || !client->MySelf()) connectToZone();
    if (!startUpNotice) answer("GetAnnounmentList", R"({"status":1,"notifications":[]})");
    GSceneManager::goSceneID(SceneIdDefine::HOME_SCENE);
    engine::testing::runFrames(1);
}

void LobbyTest::enterLobbyAndSettle(bool startUpNotice) {
    enterLobby(startUpNotice);
    // Passes the 0.5 s start delay; settling earlier could find no exchange to wait for.
    stepSeconds(0.6);
    ASSERT_TRUE(settle());
}

void LobbyTest::answer(const std::string& call, const std::string& body) {
    sim::RawReply reply;
    reply.body = body;
    ASSERT_TRUE(service_->injectRawReply(call, reply)) << call;
}

// Both variants send the same HTML page. With `unreadable` the status keeps its default, so only
// the body is wrong.
void LobbyTest::answerNothing(const std::string& call, bool unreadable) {
    sim::RawReply reply;
    reply.body = "<html>502 Bad Gateway</html>";
    reply.contentType = "text/html";
    if (!unreadable) reply.httpStatus = 502;
    ASSERT_TRUE(service_->injectRawReply(call, reply)) << call;
}

void LobbyTest::syncServer() {
    // Two steps are needed: the server's thread finishes its work, then a frame lets the client
    // hand the events to the lobby.
    ASSERT_TRUE(gameServer_->WaitIdle());
    engine::testing::runFrames(1);
}

std::int32_t LobbyTest::addRoom(const GameRoom& room) {
    sfs::RoomSettings settings;
    settings.name = room.name;
    settings.groupId = room.group;
    settings.isGame = room.isGame;
    settings.maxUsers = 30;
    // Each variable takes its type from the C++ argument, so the balance travels as a double and
    // the room type as a 32-bit integer.
    auto variable = [&settings](auto... args) {
        settings.variables.push_back(boost::make_shared<sfs::RoomVariable>(args...));
    };
    variable("roomType", room.type);
    variable("roomMode", room.mode);
    variable("minBalanceOfJoin", room.minBalanceOfJoin);
    variable("dealerDisplayName", room.dealer);
    variable("dealerBalance", room.dealerBalance);
    variable("dealerAvatar", room.dealerAvatar);
    const std::int32_t id = gameServer_->Server().CreateRoom(settings);
    syncServer();
    return id;
}

void LobbyTest::setUserCount(std::int32_t roomId, std::int32_t count) {
    // Only the message is sent; nobody joins the room on the server.
    gameServer_->Server().PushToUser(kUserId, sfs::ServerMessage::UserCountChange(roomId, count));
    syncServer();
}

std::vector<sfs::RequestRecord> LobbyTest::zoneRequests(const std::string& command) const {
    // EXPECT is used because ASSERT can't return from a function that has a result. No frame is
    // run, as the records are on the server's side.
    EXPECT_TRUE(gameServer_->WaitIdle());
    return gameServer_->ExtensionRequests(command);
}

void LobbyTest::answerZoneCommand(const std::string& command, const std::string& reply,
                                  std::int32_t error, const std::string& message) {
    gameServer_->SetExtensionScript(
        command, [reply, error, message](sfs::ZoneServer& server, const sfs::ExtensionCall& call) {
            auto params = sfs::SFSObject::NewInstance();
            params->PutInt("error", error);
            params->PutUtfString("message", message);
            server.SendExtensionResponse(call.userId, reply, params);
        });
}

bool LobbyTest::shownInLobby(GModuleID* id) {
    // The factory hands back an untyped pointer, so `id` must belong to a GModuleLayer. The scene
    // is tested for null because a layer without a parent would otherwise match a missing lobby.
    auto* layer = static_cast<GModuleLayer*>(id->factory());
    return layer && layer->getIsInit() && HomeScene::GetScene() &&
           layer->getParent() == HomeScene::GetScene();
}

}  // namespace lobby_test
