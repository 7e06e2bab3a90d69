/*
 * Drives a real client and a local server through the steps that lead to a table, then lets a test
 * act from the server's side. Control runs from SetUp, which connects and logs in, to enterTable,
 * which prepares the room before the scene is opened, and on to publishState and setRoomVariables,
 * which change the room and end in sync. The room id and mode stored by enterTable are what the
 * later calls and scene() work with, so it has to come first. TearDown releases the client before
 * the engine and the server it talked to.
 */
#include "TableFixture.h"

#include <stdlib.h>

#include <boost/make_shared.hpp>
#include <filesystem>

#include "engine/device/FileUtils.h"
#include "engine/device/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/EngineReset.h"
#include "engine/testing/FrameDriver.h"
#include "framework/GSceneManager.h"
#include "framework/GlobalSetting.h"
#include "framework/SceneIdDefine.h"
#include "framework/SoundConfig.h"
#include "model/GameplayConfig.h"
#include "model/SmartFoxConnection.h"
#include "sfs/LoginRequest.h"
#include "sfs/SFSArray.h"
#include "sfs/SmartFox.h"
#include "sfs/UserVariable.h"
#include "sfs/server/RoomSettings.h"
#include "table/InGameScene.h"
#include "table/InGameScene_1_XiNgau.h"
#include "table/round/ClientClock.h"

namespace table_test {

namespace {

// Runs at both ends of a test so that no setting held in memory passes from one test to the next.
// In SetUp it follows the change of the writable path.
void dropSettings() {
    GlobalSetting::resetForTesting();
    SoundConfig::resetForTesting();
    engine::UserDefault::resetForTesting();
}

}  // namespace

boost::shared_ptr<sfs::SFSArray> intArray(const std::vector<std::int32_t>& values) {
    auto array = sfs::SFSArray::NewInstance();
    for (std::int32_t v : values) array->AddInt(v);
    return array;
}

// Engine time is in seconds, the calendar in milliseconds: after 0.5 s of stepped time this
// returns 1700000000500.
double TableTest::nowMs() {
    return kEpochMs + engine::Director::getInstance()->getTotalTime() * 1000.0;
}

void TableTest::SetUp() {
    engine::testing::resetEngine();
    std::string pattern = (std::filesystem::temp_directory_path() / "tolvane-table-XXXXXX");
    // mkdtemp replaces the X characters inside the string itself, so `pattern` holds the real
    // folder name afterwards. If it fails, settingsFolder_ stays empty and TearDown removes
    // nothing.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    settingsFolder_ = pattern + "/";
    engine::FileUtils::getInstance()->setWritablePath(settingsFolder_);
    dropSettings();
    ClientClock::setSource(&TableTest::nowMs);
    GameplayConfig::resetForTesting();
    test_support::ScreenTest::keepServiceOffline();
    server_ = std::make_unique<sfs::testing::TestServer>(kHost, kPort);
    ASSERT_TRUE(server_->IsListening());
    // The user's id is the number in the login name: "100001" becomes kMe. Every login is
    // accepted, whatever its password.
    server_->SetLoginScript([](const sfs::LoginAttempt& attempt) {
        return sfs::LoginResult::Accept(attempt.userName, std::atoi(attempt.userName.c_str()));
    });
    engine::Director::getInstance()->runWithScene(engine::Scene::create());

    SmartFoxConnection* connection = SmartFoxConnection::Instance();
    connection->userid = kMe;
    SmartFoxConnection::initServer();
    SmartFoxConnection::connectToServer(kHost, kPort);
    auto client = connection->client;
    // The login can only be sent over an established connection, and MySelf() is set once the
    // login has been answered, hence a wait before and after the request.
    ASSERT_TRUE(waitUntil([&] { return client->IsConnected(); }));
    client->Send(boost::make_shared<sfs::LoginRequest>(std::to_string(kMe), "token", connection->zone));
    ASSERT_TRUE(waitUntil([&] { return client->MySelf() != nullptr; }));
    SmartFoxConnection::UnregisterSFSSceneCallbacks();
}

// The order matters: service calls are awaited while the engine still runs, the client goes before
// the server it was connected to, and the clock source is cleared only after the engine has shut
// down.
void TableTest::TearDown() {
    EXPECT_TRUE(test_support::ScreenTest::awaitServiceCalls());
    SmartFoxConnection::Disconnect();
    SmartFoxConnection::Instance()->client.reset();
    engine::testing::shutDownEngine();
    server_.reset();
    ClientClock::setSource(nullptr);
    dropSettings();
    std::error_code ignored;
    if (!settingsFolder_.empty()) std::filesystem::remove_all(settingsFolder_, ignored);
}

std::vector<boost::shared_ptr<sfs::RoomVariable>> TableTest::roomVariables(
    std::int32_t mode, std::int32_t matchState, double lastUpdateMs) const {
    std::vector<boost::shared_ptr<sfs::RoomVariable>> vars;
    // The type of a room variable follows the C++ type of the argument, so integers are passed as
    // std::int32_t and the time as a double.
    auto add = [&vars](auto... args) { vars.push_back(boost::make_shared<sfs::RoomVariable>(args...)); };
    add("roomMode", mode);
    add("roomType", std::int32_t{1000});
    add("minBet", std::int32_t{1000});
    add("maxBet", std::int32_t{50000});
    add("matchState", matchState);
    add("lastTimeUpdateState", lastUpdateMs);
    add("dealerId", "");
    return vars;
}

void TableTest::enterTable(std::int32_t mode, std::int32_t matchState, double lastUpdateMs,
                           double balance, std::vector<boost::shared_ptr<sfs::RoomVariable>> extra) {
    mode_ = mode;
    sfs::RoomSettings settings;
    settings.name = mode ? "Ban 1 Xi Ngau" : "Ban 3 Xi Ngau";
    settings.groupId = "games";
    settings.isGame = true;
    settings.maxUsers = 30;
    settings.variables = roomVariables(mode, matchState, lastUpdateMs);
    for (auto& v : extra) settings.variables.push_back(v);
    roomId_ = server_->Server().CreateRoom(settings);
    // Balance and name are set before the join, so they are already there when the scene first
    // reads its user.
    server_->Server().SetUserVariables(
        kMe, {boost::make_shared<sfs::UserVariable>("balance", balance),
              boost::make_shared<sfs::UserVariable>("displayname", "Nguoi Choi")});
    server_->Server().JoinRoom(kMe, roomId_);
    sync();
    // Whatever login and join have sent is dropped here, so a test that reads the record sees the
    // scene's own requests first.
    server_->ClearRequests();
    GSceneManager::goSceneID(mode ? SceneIdDefine::INGAME_SCENE_1_XINGAU : SceneIdDefine::INGAME_SCENE);
    engine::testing::runFrames(1, 0.f);
}

void TableTest::setRoomVariables(std::vector<boost::shared_ptr<sfs::RoomVariable>> variables) {
    server_->Server().SetRoomVariables(roomId_, std::move(variables));
    sync();
}

// The state and its time stamp join the caller's variables in one update, so a roll and the phase
// it belongs to arrive together. With msAgo 2000 the phase began two seconds before nowMs().
void TableTest::publishState(std::int32_t state, double msAgo,
                             std::vector<boost::shared_ptr<sfs::RoomVariable>> with) {
    with.push_back(boost::make_shared<sfs::RoomVariable>("matchState", state));
    with.push_back(boost::make_shared<sfs::RoomVariable>("lastTimeUpdateState", nowMs() - msAgo));
    setRoomVariables(std::move(with));
}

// A failed ASSERT here returns from sync alone; the calling helper carries on.
void TableTest::sync() {
    ASSERT_TRUE(server_->WaitIdle());
    ASSERT_TRUE(waitUntil([] { return true; }));
    engine::testing::runFrames(1, 0.f);
}

// The lookup is by mode, so the result is null once the scene of the entered mode is gone, even if
// another scene is running.
TableScene* TableTest::scene() const {
    return TableScene::current(mode());
}

const TableMode& TableTest::mode() const {
    return mode_ ? TableMode::OneDie() : TableMode::ThreeDice();
}

// Extension commands only, in the order the server recorded them. Leave requests are of another
// kind and are counted separately by the tests.
std::vector<std::string> TableTest::roomCommands() {
    EXPECT_TRUE(server_->WaitIdle());
    std::vector<std::string> commands;
    for (const auto& record : server_->Requests(sfs::ClientMessage::Kind::EXTENSION)) {
        commands.push_back(record.message.command);
    }
    return commands;
}

}  // namespace table_test
