/*
 * Stands up a playable table inside the test process: a service simulator, a game-server simulator
 * and the client's own table scene, timed by the engine's virtual clock. SetUp starts both
 * simulators and an empty scene; enterTable then logs the player in, joins a table and opens its
 * scene. From there run moves the frame, the server's clock and the rounds forward in step, while
 * pump delivers messages without letting time pass. A second client can be seated once the table
 * is known, and the stakes the server holds are read back through it.
 */
#include "SimTableFixture.h"

#include <stdlib.h>

#include <boost/make_shared.hpp>
#include <filesystem>
#include <fstream>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/EngineReset.h"
#include "engine/testing/FrameDriver.h"
#include "framework/GSceneManager.h"
#include "framework/SceneIdDefine.h"
#include "framework/SoundConfig.h"
#include "http/HttpCall.h"
#include "model/GameplayConfig.h"
#include "model/SmartFoxConnection.h"
#include "sfs/BaseEvent.h"
#include "sfs/DelegateOneArgument.h"
#include "sfs/EventParams.h"
#include "sfs/ExtensionRequest.h"
#include "sfs/LoginRequest.h"
#include "sfs/Room.h"
#include "sfs/RoomVariable.h"
#include "sfs/SFSArray.h"
#include "sfs/SFSEvent.h"
#include "sfs/SFSObject.h"
#include "sfs/SmartFox.h"
#include "sfs/User.h"
#include "table/InGameScene.h"
#include "table/InGameScene_1_XiNgau.h"
#include "table/TableProtocol.h"
#include "table/TableScene.h"
#include "table/round/BetSplit.h"
#include "table/round/ClientClock.h"
#include "table/widgets/LinhVat.h"

namespace bets_test {

namespace {

namespace P = TableProtocol;

// Added to the engine's running time so that virtual time has the size of a real millisecond
// timestamp: 2.5 s after the reset reads as 1.7e12 + 2500.
constexpr double kEpochMs = 1.7e12;
constexpr float kFrame = 0.05f;

// The two accounts go with kPlayerId and kOtherId, and their names and passwords are repeated in
// enterTable and seatOther, so a change here has to be made there too.
const char* const kSeed = R"({
  "version": {"current": "1.33"},
  "gameServer": {"host": "127.0.0.1", "port": 1, "onlytopup": 0, "active1hot": 1},
  "captcha": {"enabled": false},
  "users": [
    {"userid": 200002, "username": "nguoichoi", "password": "matkhau0002",
     "displayname": "Người Chơi", "coin": 1500000, "vipLevel": 1, "phonenumber": "0911000002"},
    {"userid": 200004, "username": "khach", "password": "matkhau0004",
     "displayname": "Khách", "coin": 1500000, "phonenumber": "0911000004"}
  ]
})";

// The one source of time for both sides. The client reads it through ClientClock and the server
// through the value copied into clock_, so their countdowns can't drift apart with the speed of
// the machine.
double engineMs() { return kEpochMs + engine::Director::getInstance()->getTotalTime() * 1000.0; }

// Starts from the default settings and narrows the bet limits of table type 1000 alone, in both
// modes. That is the type enterTable looks for, so tests can rely on kMinBet and kMaxBet.
sim::GameplaySettings settings() {
    sim::GameplaySettings s = sim::GameplaySettings::defaults();
    for (auto* types : {&s.threeDice, &s.oneDie}) {
        for (auto& type : *types) {
            if (type.type != 1000) continue;
            type.limits.minBet = kMinBet;
            type.limits.maxBet = kMaxBet;
        }
    }
    return s;
}

}  // namespace

// The engine is reset first because the clock source reads its total time. The service must be
// running before the zone, which is built on a reference to it and is started last.
void SimTableTest::SetUp() {
    // mkdtemp replaces the six X characters in place, so it needs a writable string, and the
    // folder's real name can be taken from pattern only after the call.
    std::string pattern = (std::filesystem::temp_directory_path() / "tolvane-bets-XXXXXX");
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    engine::testing::resetEngine();
    ClientClock::setSource(&engineMs);
    GameplayConfig::resetForTesting();
    test_support::ScreenTest::keepServiceOffline();
    SoundConfig::resetForTesting();

    sim::ServiceSimulator::Options serviceOptions;
    serviceOptions.seedPath = folder_ + "/seed.json";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the simulator is given its path.
    std::ofstream(serviceOptions.seedPath) << kSeed;
    service_ = std::make_unique<sim::ServiceSimulator>(serviceOptions);
    const auto started = service_->start();
    ASSERT_TRUE(started.ok) << started.error;
    servicePort_ = started.port;

    sim::GameServerSimulator::Options options;
    options.settings = settings();
    // Rounds move when run calls advanceRounds, not by themselves, so a test decides how far a
    // round gets.
    options.manualRounds = true;
    options.rounds = roundTimings_;
    // Stored before the zone is built, so its first reading is already an epoch-sized time and not
    // the initial 0.
    clock_->store(engineMs());
    // The callback holds its own shared pointer to the atomic instead of the fixture, so it stays
    // valid for as long as the zone keeps it and can be read from another thread.
    auto clock = clock_;
    options.clock = [clock] { return clock->load(); };
    zone_ = std::make_unique<sim::GameServerSimulator>(*service_, options);
    const auto zoneStarted = zone_->start();
    ASSERT_TRUE(zoneStarted.ok) << zoneStarted.error;
    engine::Director::getInstance()->runWithScene(engine::Scene::create());
}

// Undoes SetUp from the outside in. Pending service calls are awaited while the service still
// runs, both clients disconnect while the zone still exists, and the zone goes before the service
// it refers to.
void SimTableTest::TearDown() {
    EXPECT_TRUE(awaitServiceCalls());
    if (other_) other_->Disconnect();
    other_.reset();
    SmartFoxConnection::Disconnect();
    SmartFoxConnection::Instance()->client.reset();
    engine::testing::shutDownEngine();
    zone_.reset();
    if (service_) service_->stop();
    service_.reset();
    ClientClock::setSource(nullptr);
    // With an error code passed in, remove_all reports a failed deletion there instead of throwing
    // out of the teardown.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

std::string SimTableTest::sessionToken(const char* userName, const char* password) const {
    return test_http::sessionToken(servicePort_, userName, password);
}

// One turn lets the server finish, hands its messages to the second client and runs a frame of
// zero length for the scene. Handlers may answer with new requests, so three turns let a short
// exchange complete while the virtual clock stands still.
void SimTableTest::pump() {
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(zone_->waitIdle());
        if (other_) other_->ProcessEvents();
        engine::testing::runFrames(1, 0.f);
    }
}

void SimTableTest::enterTable(std::int32_t mode) {
    mode_ = mode;
    for (const auto& room : zone_->gameRooms()) {
        // Both start at -1, so a room that lacks one of the variables, or holds no integer in it,
        // can't match type 1000 and the wanted mode.
        std::int32_t type = -1, roomMode = -1;
        for (const auto& v : room.variables) {
            if (v->Name() == "roomType" && v->GetIntValue()) type = *v->GetIntValue();
            if (v->Name() == "roomMode" && v->GetIntValue()) roomMode = *v->GetIntValue();
        }
        if (type == 1000 && roomMode == mode) {
            tableName_ = room.name;
            break;
        }
    }
    ASSERT_FALSE(tableName_.empty());

    SmartFoxConnection* connection = SmartFoxConnection::Instance();
    connection->userid = kPlayerId;
    connection->sessionToken = sessionToken("nguoichoi", "matkhau0002");
    SmartFoxConnection::initServer();
    SmartFoxConnection::connectToServer(zone_->host(), zone_->port());
    auto client = connection->client;
    // Each request waits for the effect of the one before: the login needs a connection, and the
    // join needs a logged-in user.
    ASSERT_TRUE(waitUntil([&] { return client->IsConnected(); }));
    client->Send(boost::make_shared<sfs::LoginRequest>(std::to_string(kPlayerId), connection->sessionToken,
                                                       connection->zone));
    ASSERT_TRUE(waitUntil([&] { return client->MySelf() != nullptr; }));
    SmartFoxConnection::UnregisterSFSSceneCallbacks();
    auto join = sfs::SFSObject::NewInstance();
    join->PutUtfString("roomName", tableName_);
    client->Send(boost::make_shared<sfs::ExtensionRequest>("join", join));
    ASSERT_TRUE(waitUntil([&] { return client->LastJoinedRoom() && client->LastJoinedRoom()->Name() == tableName_; }));
    GSceneManager::goSceneID(mode ? SceneIdDefine::INGAME_SCENE_1_XINGAU : SceneIdDefine::INGAME_SCENE);
    // The scene change gets a frame and the scene's first requests get their answers before the
    // check below, all without spending virtual time.
    engine::testing::runFrames(1, 0.f);
    pump();
    ASSERT_TRUE(scene());
}

// Needs enterTable first, since it joins tableName_. No scene drives this client, so every wait
// has to call ProcessEvents itself or its events would never be delivered.
boost::shared_ptr<sfs::SmartFox> SimTableTest::seatOther() {
    other_ = boost::make_shared<sfs::SmartFox>(false);
    other_->AddEventListener(
        sfs::SFSEvent::EXTENSION_RESPONSE,
        boost::make_shared<sfs::EventListenerDelegate>(
            [](sfs::DelegateContext context, boost::shared_ptr<sfs::BaseEvent> event) {
                // The context is the address of otherSync_, so the reply lands directly in the
                // fixture's member. The fixture must therefore outlive the listener; TearDown
                // drops the client first.
                auto* out = reinterpret_cast<boost::shared_ptr<sfs::SFSObject>*>(context);
                auto params = event ? event->Params() : nullptr;
                auto command = params ? params->Get<std::string>("cmd") : nullptr;
                if (command && *command == P::SYNC_BETS_RESPONSE) *out = params->Get<sfs::SFSObject>("params");
            },
            reinterpret_cast<sfs::DelegateContext>(&otherSync_)));
    other_->Connect(zone_->host(), zone_->port());
    EXPECT_TRUE(waitUntil([&] {
        other_->ProcessEvents();
        return other_->IsConnected();
    }));
    other_->Send(boost::make_shared<sfs::LoginRequest>(std::to_string(kOtherId),
                                                       sessionToken("khach", "matkhau0004"), "Tolvane"));
    EXPECT_TRUE(waitUntil([&] {
        other_->ProcessEvents();
        return other_->MySelf() != nullptr;
    }));
    auto join = sfs::SFSObject::NewInstance();
    join->PutUtfString("roomName", tableName_);
    other_->Send(boost::make_shared<sfs::ExtensionRequest>("join", join));
    EXPECT_TRUE(waitUntil([&] {
        other_->ProcessEvents();
        return other_->LastJoinedRoom() && other_->LastJoinedRoom()->Name() == tableName_;
    }));
    pump();
    return other_;
}

// Door numbers index the result directly, hence the extra slot. Without a second client, or when
// the reply carries no bets, the totals stay zero.
std::vector<std::int64_t> SimTableTest::serverDoorTotals() {
    std::vector<std::int64_t> totals(static_cast<std::size_t>(mode().doorCount + 1), 0);
    if (!other_) return totals;
    // Forgets the previous reply, otherwise the wait below would end at once on old data.
    otherSync_.reset();
    other_->Send(boost::make_shared<sfs::ExtensionRequest>(P::SYNC_BETS, sfs::SFSObject::NewInstance(),
                                                           other_->LastJoinedRoom()));
    EXPECT_TRUE(waitUntil([&] {
        other_->ProcessEvents();
        return otherSync_ != nullptr;
    }));
    auto reply = otherSync_;
    auto data = reply ? reply->GetSFSObject(P::KEY_DATA) : nullptr;
    auto bets = data ? data->GetSFSObject(P::KEY_BETS) : nullptr;
    if (!bets) return totals;
    for (const std::string& player : bets->GetKeys()) {
        auto list = bets->GetSFSArray(player);
        for (std::size_t i = 0; list && i < list->Size(); ++i) {
            auto bet = list->GetSFSObject(i);
            const std::int32_t amount = *bet->GetInt(P::KEY_AMOUNT);
            const std::int32_t pos1 = *bet->GetInt(P::KEY_SYNC_POS);
            const std::int32_t pos2 = *bet->GetInt(P::KEY_SYNC_POS2);
            // A second position of 1 or more marks a bet on two doors, whose shares go to each.
            // Otherwise the whole amount counts for the first: 1000 on door 4 with second position
            // 0 adds 1000 to totals[4].
            if (pos2 >= 1) {
                const auto shares = BetSplit::pairShares(amount);
                totals[static_cast<std::size_t>(pos1)] += shares.first;
                totals[static_cast<std::size_t>(pos2)] += shares.second;
            } else {
                totals[static_cast<std::size_t>(pos1)] += amount;
            }
        }
    }
    return totals;
}

// The frame comes first, then the server's clock is set to the time that frame reached, and only
// then do the rounds advance. A call with 0.2 makes four such steps.
void SimTableTest::run(double seconds) {
    for (double done = 0; done < seconds; done += kFrame) {
        engine::testing::runFrames(1, kFrame);
        clock_->store(engineMs());
        ASSERT_TRUE(zone_->advanceRounds());
        pump();
    }
}

// Gives up after 2400 frames of 0.05 s, which is 120 s of virtual time. The phase is checked
// before each step, so a table already in that state doesn't move.
void SimTableTest::runToState(std::int32_t state) {
    for (int i = 0; i < 2 * 60 * 20; ++i) {
        if (scene() && scene()->round().phase() == state) return;
        run(kFrame);
    }
    FAIL() << "the table never reached state " << state;
}

// Waits at most 100 frames, or 5 s, for the queue to empty. The further 0.5 s runs in any case,
// giving the last bets time to be answered.
void SimTableTest::drain() {
    for (int i = 0; i < 100 && scene() && !scene()->betPlacement().queued().empty(); ++i) run(kFrame);
    run(0.5);
}

TableScene* SimTableTest::scene() const { return TableScene::current(mode()); }

const TableMode& SimTableTest::mode() const { return mode_ ? TableMode::OneDie() : TableMode::ThreeDice(); }

// Indexed by door number as the server counts them, and usable only once a scene has been entered.
LinhVat& SimTableTest::door(int index) const { return *scene()->round().doors()[static_cast<std::size_t>(index)]; }

std::string SimTableTest::myName() const { return scene()->myName(); }

double SimTableTest::nowMs() const { return engineMs(); }

}  // namespace bets_test
