// One frame of a table scene at the busiest moment of a round, in each mode: every door lit and
// blinking, the bowl shaking, 200 chips in flight across the board, the countdown and the clock
// labels formatted. Reported as a share of the 16.7 ms frame budget ("budget_%").
// Goal: at most 2 percent.
#include <benchmark/benchmark.h>

#include <boost/make_shared.hpp>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/device/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/EngineReset.h"
#include "engine/testing/FrameDriver.h"
#include "framework/GSceneManager.h"
#include "framework/SceneIdDefine.h"
#include "model/GameplayConfig.h"
#include "model/SmartFoxConnection.h"
#include "net/ServerModel.h"
#include "sfs/LoginRequest.h"
#include "sfs/RoomVariable.h"
#include "sfs/SFSArray.h"
#include "sfs/SmartFox.h"
#include "sfs/UserVariable.h"
#include "sfs/server/RoomSettings.h"
#include "sfs/testing/TestServer.h"
#include "table/TableScene.h"
#include "table/round/ClientClock.h"
#include "table/widgets/DiaLac.h"
#include "table/widgets/InGameXiNgauLayer.h"
#include "table/widgets/LinhVat.h"
#include "table/widgets/TienBay.h"
#include "table/widgets/TienGiay.h"

namespace {

// Builds one live table against a test server in the same process, then times single engine frames
// of it. BusyTable's constructor does the setup in order: engine reset, login, room join, scene
// switch, chips; it marks itself ready only at the very end. The benchmark checks that flag, warms
// the table up and then calls frame(), which relaunches landed chips and steps the director. The
// table's clock is derived from the director's total time, so stepped frames and not the wall
// clock move the round forward.
constexpr const char* kHost = "127.0.0.1";
constexpr int kPort = 19633;
constexpr std::int32_t kMe = 100001;
constexpr double kEpochMs = 1700000000000.0;
// 1000 / 60 is about 16.67 ms; kFrame is the same frame in seconds, the unit the director is
// stepped in.
constexpr double kFrameBudgetMs = 1000.0 / 60.0;
constexpr float kFrame = 1.f / 60.f;
constexpr int kChipsInFlight = 200;

// Milliseconds: a total time of 2 seconds gives kEpochMs + 2000. Frames of zero length leave it
// where it is, so waiting for the network during setup uses up none of the betting phase.
double virtualNow() {
    return kEpochMs + engine::Director::getInstance()->getTotalTime() * 1000.0;
}

// Frames of no duration until `done`, for at most a few seconds of real time.
template <typename Done>
bool pollFrames(Done done) {
    // The bound has to come from a real clock, because the frames run here have no duration. The
    // condition is tested before the time, so one that already holds returns true without running
    // a frame.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        engine::testing::runFrames(1, 0.f);
    }
    return true;
}

// A table of the mode in its betting phase, as a client joined to it sees it.
class BusyTable {
public:
    // Any nonzero mode means one die, and zero means three dice. A constructor can't report
    // failure, so each early return below simply leaves ready_ false.
    explicit BusyTable(int mode) : mode_(mode ? TableMode::OneDie() : TableMode::ThreeDice()) {
        engine::testing::resetEngine();
        engine::FileUtils::getInstance()->setSearchPaths({TOLVANE_ASSETS});
        // The table's service calls (its running messages) stay on this machine: nothing
        // listens on port 9, so they are refused at once.
        ServerModel::getInstance()->setBaseUrl("http://127.0.0.1:9/service/");
        ClientClock::setSource(&virtualNow);
        GameplayConfig::resetForTesting();
        server_ = std::make_unique<sfs::testing::TestServer>(kHost, kPort);
        // The user id is the number in the login name: "100001" logs in as 100001, which is kMe.
        // The later server calls that set the balance and join the room address the user by that
        // id.
        server_->SetLoginScript([](const sfs::LoginAttempt& attempt) {
            return sfs::LoginResult::Accept(attempt.userName, std::atoi(attempt.userName.c_str()));
        });
        engine::Director::getInstance()->runWithScene(engine::Scene::create());
        SmartFoxConnection* connection = SmartFoxConnection::Instance();
        connection->userid = kMe;
        SmartFoxConnection::initServer();
        SmartFoxConnection::connectToServer(kHost, kPort);
        auto client = connection->client;
        if (!pollFrames([&] { return client->IsConnected(); })) return;
        client->Send(boost::make_shared<sfs::LoginRequest>(std::to_string(kMe), "token", connection->zone));
        if (!pollFrames([&] { return client->MySelf() != nullptr; })) return;
        SmartFoxConnection::UnregisterSFSSceneCallbacks();

        sfs::RoomSettings settings;
        settings.name = "Ban";
        settings.groupId = "games";
        settings.isGame = true;
        settings.maxUsers = 30;
        auto add = [&settings](auto... args) {
            settings.variables.push_back(boost::make_shared<sfs::RoomVariable>(args...));
        };
        add("roomMode", std::int32_t{mode});
        add("roomType", std::int32_t{1000});
        add("minBet", std::int32_t{1000});
        add("maxBet", std::int32_t{50000});
        add("matchState", std::int32_t{5});
        // Taken from the same clock the table reads, so the phase starts at the table's own
        // present. A wall-clock time here would put the start far away from kEpochMs.
        add("lastTimeUpdateState", virtualNow());
        add("dealerId", "");
        const std::int32_t room = server_->Server().CreateRoom(settings);
        server_->Server().SetUserVariables(kMe, {boost::make_shared<sfs::UserVariable>("balance", 1e6)});
        server_->Server().JoinRoom(kMe, room);
        // The server finishes its work first, then one frame of no duration runs on the client
        // side before the scene is switched.
        if (!server_->WaitIdle()) return;
        engine::testing::runFrames(1, 0.f);
        GSceneManager::goSceneID(mode ? SceneIdDefine::INGAME_SCENE_1_XINGAU : SceneIdDefine::INGAME_SCENE);
        if (!pollFrames([this] { return TableScene::current(mode_) != nullptr; })) return;
        scene_ = TableScene::current(mode_);

        // Door numbers start at 1, so index 0 is skipped here and in doorsLit().
        for (std::size_t door = 1; door < scene_->round().doors().size(); ++door) scene_->round().doors()[door]->highlight(2);
        scene_->bowl->Shaking(false);
        InGameXiNgauLayer* board = mode ? InGameXiNgau_1_XiNgau_Layer::existingInstance()
                                        : InGameXiNgauLayer::existingInstance();
        // Without a board or its chip area there is nowhere to fly chips, and the table stays not
        // ready.
        area_ = board ? board->chipArea : nullptr;
        if (!area_) return;
        for (int i = 0; i < kChipsInFlight; ++i) {
            TienBay* chip = TienBay::create();
            chip->table = scene_;
            chip->getSprite(scene_->chips[i % scene_->chips.size()]->value);
            // Start positions repeat every 40 chips, 10 units apart: chip 45 starts at x = 50, and
            // the furthest start is 390. The art cycles through the scene's chip values by the
            // same index.
            chip->SetPosition(engine::Vec2(static_cast<float>(i % 40) * 10.f, 0.f), 0.f);
            area_->addChild(chip);
            // The RefPtr holds a reference of its own, so the pointer stays valid for relaunching
            // whatever the board does with its child.
            chips_.emplace_back(chip);
        }
        engine::testing::runFrames(1, kFrame);
        ready_ = true;
    }

    // Also runs after a setup that stopped early. The chips are released while the engine still
    // exists, the client goes before the server it talks to, and the clock source is cleared last.
    ~BusyTable() {
        chips_.clear();
        SmartFoxConnection::Disconnect();
        SmartFoxConnection::Instance()->client.reset();
        engine::testing::shutDownEngine();
        server_.reset();
        ClientClock::setSource(nullptr);
    }

    bool ready() const { return ready_; }

    // A chip that has landed takes off for the other edge of the board again.
    void keepChipsFlying() {
        // Needs area_, so call this, and frame(), only on a table whose ready() is true.
        const float width = area_->getContentSize().width;
        for (std::size_t i = 0; i < chips_.size(); ++i) {
            TienBay* chip = chips_[i].get();
            if (chip->getNumberOfRunningActions() > 0) continue;
            const float y = static_cast<float>(i % 20) * 8.f;
            // The side is chosen by where the chip rests: left of the middle it goes to the full
            // width, otherwise to 0, so each landing reverses it. Chip 37 aims at y = 17 * 8 = 136
            // and passes 0.07 as its last number, which keeps the chips from moving as one.
            const float x = chip->getPosition().x < width * 0.5f ? width : 0.f;
            chip->Move(engine::Vec2(x, y), 0.f, false, static_cast<float>(i % 10) * 0.01f, nullptr);
        }
    }

    void frame() {
        // Relaunching comes before the step, so a chip that landed in the previous frame is moving
        // again in this one. Its cost is part of the measured frame.
        keepChipsFlying();
        engine::Director::getInstance()->step(kFrame);
    }

    TableScene* scene() const { return scene_; }
    int chipsFlying() const {
        int flying = 0;
        // The comparison adds 1 for a chip with an action running and 0 for one at rest.
        for (const auto& chip : chips_) flying += chip->getNumberOfRunningActions() > 0;
        return flying;
    }
    int doorsLit() const {
        int lit = 0;
        for (std::size_t door = 1; door < scene_->round().doors().size(); ++door) lit += scene_->round().doors()[door]->effect;
        return lit;
    }

private:
    const TableMode& mode_;
    std::unique_ptr<sfs::testing::TestServer> server_;
    TableScene* scene_ = nullptr;
    engine::Node* area_ = nullptr;
    std::vector<engine::RefPtr<TienBay>> chips_;
    bool ready_ = false;
};

void BM_BusiestTableFrame(benchmark::State& state) {
    BusyTable table(static_cast<int>(state.range(0)));
    if (!table.ready()) {
        state.SkipWithError("the table could not be set up");
        return;
    }
    // The bowl's chain and the first flights under way, the betting phase a few seconds in.
    for (int i = 0; i < 120; ++i) table.frame();
    double totalMs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        table.frame();
        totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    // The mean over the timed iterations only; the warm-up frames are not in totalMs. A mean of
    // 0.333 ms comes out as about 2 percent of the budget.
    const double perFrameMs = totalMs / static_cast<double>(state.iterations());
    state.counters["budget_%"] = perFrameMs / kFrameBudgetMs * 100.0;
    // Read once after the loop, these show whether the scene was still as busy as intended when
    // the timing ended.
    state.counters["bowl_state"] = table.scene()->bowl->state;
    state.counters["chips_flying"] = table.chipsFlying();
    state.counters["doors_lit"] = table.doorsLit();
    state.SetLabel(state.range(0) ? "one die" : "three dice");
}

// Argument 0 runs the three-dice table and 1 the one-die table, each with a fresh BusyTable.
BENCHMARK(BM_BusiestTableFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
