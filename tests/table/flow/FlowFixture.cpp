/*
 * Runs the client's table flow against simulators in the same process and records what the zone is
 * asked. SetUp starts the service, the zone and an empty scene; enterTable then logs in and lets
 * the lobby's handler do the join and the change of scene. After that, frame is the single step
 * behind advance and advanceToState: it moves the zone, waits for it and then runs the client's
 * frame. The zone's clock and the request log are shared with the zone's callbacks, so both carry
 * over when the zone is restarted.
 */
#include "FlowFixture.h"


#include <boost/make_shared.hpp>
#include <cmath>
#include <fstream>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/EngineReset.h"
#include "engine/testing/FrameDriver.h"
#include "framework/GModuleManager.h"
#include "framework/ModuleIdDefine.h"
#include "http/HttpCall.h"
#include "lobby/LobbySFSLayer.h"
#include "model/GameplayConfig.h"
#include "model/SmartFoxConnection.h"
#include "sfs/LoginRequest.h"
#include "sfs/Room.h"
#include "sfs/SFSArray.h"
#include "sfs/SFSObject.h"
#include "sfs/SmartFox.h"
#include "table/TableProtocol.h"
#include "table/TableScene.h"
#include "table/round/ClientClock.h"

namespace table_flow {
namespace {

namespace P = TableProtocol;

// The account's name and password are repeated in sessionToken, and its coins are the opening
// balance the tests compare with kCoins, so these have to change together.
const char* const kSeed = R"({
  "version": {"current": "1.33"},
  "gameServer": {"host": "127.0.0.1", "port": 1, "onlytopup": 0, "active1hot": 1},
  "captcha": {"enabled": false},
  "users": [
    {"userid": 300001, "username": "banchoi", "password": "matkhau3001",
     "displayname": "Bàn Chơi", "coin": 2000000, "phonenumber": "0911300001"}
  ],
  "data": {"profileShop": {
    "topupTabs": [{"code": "VTT", "value": "Viettel"}],
    "topupCards": {"VTT": [{"price": 50000, "value": 50000, "bonus": 0}]},
    "phoneCards": [{"cardtype": "VTT", "price": 50000, "serial": "10000000001",
                    "code": "500000000001"}],
    "firstTopupBonus": 0,
    "vipThresholds": [0, 100]
  }}
})";

}  // namespace

// Engine time moved up to the size of a real millisecond timestamp. It needs no fixture object, so
// it can serve as ClientClock's source.
double TableFlowTest::nowMs() {
    return kEpochMs + engine::Director::getInstance()->getTotalTime() * 1000.0;
}

void TableFlowTest::SetUp() {
    engine::testing::resetEngine();
    ClientClock::setSource(&TableFlowTest::nowMs);
    GameplayConfig::resetForTesting();
    test_support::ScreenTest::keepServiceOffline();

    // Parameterised tests have names such as "SomeTest/0". The slash would be taken for a folder
    // in the path below, so it becomes "SomeTest_0", and each mode gets a seed file of its own.
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& c : name) {
        if (c == '/') c = '_';
    }
    seedPath_ = ::testing::TempDir() + "/table_flow_" + name + "_seed.json";
    // The temporary stream closes at the end of the statement, so the seed is fully written before
    // the service is built with its path.
    std::ofstream(seedPath_, std::ios::binary) << kSeed;
    sim::ServiceSimulator::Options options;
    options.seedPath = seedPath_;
    // A constant time point: the service's own time stands still however long the test takes.
    options.clock = [] { return std::chrono::steady_clock::time_point(std::chrono::hours(1)); };
    service_ = std::make_unique<sim::ServiceSimulator>(options);
    const auto started = service_->start();
    ASSERT_TRUE(started.ok) << started.error;
    servicePort_ = started.port;
    startZone();
    engine::Director::getInstance()->runWithScene(engine::Scene::create());
}

// Service calls are awaited while the service can still answer, the client disconnects before the
// zone goes, and the zone is destroyed before the service it was built on.
void TableFlowTest::TearDown() {
    EXPECT_TRUE(test_support::ScreenTest::awaitServiceCalls());
    SmartFoxConnection::Disconnect();
    SmartFoxConnection::Instance()->client.reset();
    engine::testing::shutDownEngine();
    zone_.reset();
    service_.reset();
    ClientClock::setSource(nullptr);
    std::remove(seedPath_.c_str());
}

// Any earlier zone is destroyed first. The callbacks capture the shared clock and log by value
// instead of the fixture, so a new zone continues with the same time and appends to the same
// records.
void TableFlowTest::startZone() {
    zone_.reset();
    sim::GameServerSimulator::Options options;
    options.rounds = rounds_;
    options.manualRounds = true;
    auto clock = zoneClock_;
    options.clock = [clock] { return clock->load(); };
    auto requests = requests_;
    // Pings are left out because they say nothing about the table's flow and would upset exact
    // comparisons. The lock guards the list against the test reading or clearing it while the zone
    // reports a request.
    options.onRequest = [requests](const sfs::RequestRecord& record) {
        if (record.message.kind == sfs::ClientMessage::Kind::PING) return;
        std::lock_guard<std::mutex> lock(requests->mutex);
        requests->records.push_back(record);
    };
    zone_ = std::make_unique<sim::GameServerSimulator>(*service_, options);
    const auto started = zone_->start();
    ASSERT_TRUE(started.ok) << started.error;
}

// Meant for before enterTable, which reads the zone's host and port when it connects; a client
// already connected would lose its server.
void TableFlowTest::restartZone(const sim::RoundTimings& rounds) {
    rounds_ = rounds;
    startZone();
}

std::string TableFlowTest::sessionToken() {
    return test_http::sessionToken(servicePort_, "banchoi", "matkhau3001");
}

void TableFlowTest::enterTable(std::int32_t mode) {
    mode_ = mode;
    const std::string token = sessionToken();
    ASSERT_FALSE(token.empty());
    SmartFoxConnection* connection = SmartFoxConnection::Instance();
    connection->userid = kUserId;
    SmartFoxConnection::initServer();
    SmartFoxConnection::connectToServer(zone_->host(), zone_->port());
    auto client = connection->client;
    ASSERT_TRUE(waitUntil([&] { return client->IsConnected(); }));
    client->Send(boost::make_shared<sfs::LoginRequest>(std::to_string(kUserId), token, connection->zone));
    ASSERT_TRUE(waitUntil([&] { return client->MySelf() != nullptr; }));
    SmartFoxConnection::UnregisterSFSSceneCallbacks();

    // Takes the first room whose mode matches, whatever its other variables say. The outer loop
    // stops as soon as a name has been found.
    for (const auto& room : zone_->gameRooms()) {
        for (const auto& v : room.variables) {
            if (v->Name() == P::RoomVar::ROOM_MODE.name && v->GetIntValue() && *v->GetIntValue() == mode)
                table_ = room.name;
        }
        if (!table_.empty()) break;
    }
    ASSERT_FALSE(table_.empty()) << "no table of mode " << mode;

    // The lobby's handler joins and hands over, as after a tap on a room.
    GModuleManager::showModuleID(running(), ModuleIdDefine::LOBBY_SFS, false);
    {
        // Cleared after the login and just before the join, so the log a test reads begins with
        // the join.
        std::lock_guard<std::mutex> lock(requests_->mutex);
        requests_->records.clear();
    }
    auto params = sfs::SFSObject::NewInstance();
    params->PutUtfString("roomName", table_);
    LobbySFSLayer::SendZoneRequest("join", params);
    ASSERT_TRUE(waitUntil([this] { return scene() != nullptr; }));
    // The answers to the set-up's requests reach the table, the clock standing still.
    ASSERT_TRUE(zone_->waitIdle());
    // A zero-length frame delivers the answers without moving the client's time.
    engine::testing::runFrames(1, 0.f);
    // The zone finds its player now, on the whole second the test started at.
    zoneClock_->store(nowMs());
    ASSERT_TRUE(zone_->advanceRounds());
}

// The zone is set to the time this frame will end at and finishes its work first, so the client
// handles those messages within the same frame. A step of 0.05 s puts the zone 50 ms ahead
// beforehand. With moveZone false the client moves alone.
void TableFlowTest::frame(float dt, bool moveZone) {
    if (moveZone) {
        zoneClock_->store(nowMs() + dt * 1000.0);
        ASSERT_TRUE(zone_->advanceRounds());
        ASSERT_TRUE(zone_->waitIdle());
    }
    engine::testing::runFrames(1, dt);
}

void TableFlowTest::advance(double seconds) {
    const double end = engine::Director::getInstance()->getTotalTime() + seconds;
    for (;;) {
        const double left = end - engine::Director::getInstance()->getTotalTime();
        // Sums of float steps rarely hit the end exactly, so a remainder this small counts as
        // done. A larger one below kFrameDt becomes a shorter last frame, which keeps the total at
        // the requested time.
        if (left <= 1e-9) return;
        frame(left < kFrameDt ? static_cast<float>(left) : kFrameDt, true);
        // A fatal assertion inside frame returns from frame alone, so the loop has to look for it
        // or it would keep stepping a broken table.
        if (HasFatalFailure()) return;
    }
}

void TableFlowTest::advanceToState(std::int32_t state, double boundSeconds) {
    // Rounded up, so a bound that isn't a multiple of the frame length still gets its last part.
    const int frames = static_cast<int>(std::ceil(boundSeconds / kFrameDt));
    for (int i = 0; i < frames; ++i) {
        if (scene() && scene()->round().phase() == state) return;
        frame(kFrameDt, true);
        if (HasFatalFailure()) return;
    }
    FAIL() << "the table never reached state " << state;
}

// The zone's clock and rounds stay where they are, so this shows what the client does by itself
// while time passes.
void TableFlowTest::runFramesOnly(double seconds) {
    engine::testing::stepTime(seconds, kFrameDt);
}

TableScene* TableFlowTest::scene() const {
    return TableScene::current(mode_ ? TableMode::OneDie() : TableMode::ThreeDice());
}

// The wait comes before the lock: requests still being handled get logged first, and the zone's
// callback, which needs the same mutex, isn't blocked meanwhile.
std::vector<sfs::RequestRecord> TableFlowTest::userRequests() const {
    EXPECT_TRUE(zone_->waitIdle());
    std::lock_guard<std::mutex> lock(requests_->mutex);
    std::vector<sfs::RequestRecord> mine;
    for (const auto& record : requests_->records) {
        if (record.userId == kUserId) mine.push_back(record);
    }
    return mine;
}

// Keeps the extension commands addressed to a room, in the order they arrived. The join, sent to
// the zone, and the leave, which is another kind of message, are not in it.
std::vector<std::string> TableFlowTest::tableRequests() const {
    std::vector<std::string> commands;
    for (const auto& record : userRequests()) {
        if (record.message.kind == sfs::ClientMessage::Kind::EXTENSION && record.message.roomId >= 0)
            commands.push_back(record.message.command);
    }
    return commands;
}

// Reads the client's copy of a room variable. An element that isn't an integer becomes -1, and a
// missing client, room, variable or array gives an empty list.
std::vector<std::int32_t> TableFlowTest::roomInts(const std::string& name) const {
    std::vector<std::int32_t> values;
    auto client = SmartFoxConnection::Instance()->client;
    auto room = client ? client->LastJoinedRoom() : nullptr;
    auto variable = room ? room->GetVariable(name) : nullptr;
    auto array = variable ? variable->GetSFSArrayValue() : nullptr;
    for (std::size_t i = 0; array && i < array->Size(); ++i) {
        auto value = array->GetInt(i);
        values.push_back(value ? *value : -1);
    }
    return values;
}

// The state as the room variable last told the client, which is separate from the phase the scene
// has reached; -1 stands for no such value.
std::int32_t TableFlowTest::roomState() const {
    auto client = SmartFoxConnection::Instance()->client;
    auto room = client ? client->LastJoinedRoom() : nullptr;
    auto variable = room ? room->GetVariable(P::RoomVar::MATCH_STATE.name) : nullptr;
    return variable && variable->GetIntValue() ? *variable->GetIntValue() : -1;
}

}  // namespace table_flow
