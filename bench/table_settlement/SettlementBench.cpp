// The frame in which a round is paid at a full table: ten players and the user with bets on
// every door, the settlement picking every chip's flight (about 400 chips between the doors, the
// players and the house), and a frame of those chips in the air. Measured against the 16.7 ms
// frame budget: the goal is at most 1 percent of it. The payout sets its chips off over its first
// frames, so the busiest frame of the whole payout is measured too. Each prints its share of the
// budget (`budget_percent`), from the main thread's CPU clock, which other work on a loaded
// machine does not stretch.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <boost/make_shared.hpp>
#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <time.h>

#include "engine/base/AutoreleasePool.h"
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
#include "sfs/Room.h"
#include "sfs/RoomVariable.h"
#include "sfs/SFSArray.h"
#include "sfs/SFSObject.h"
#include "sfs/SmartFox.h"
#include "sfs/UserVariable.h"
#include "sfs/server/RoomSettings.h"
#include "sfs/testing/TestServer.h"
#include "table/InGameScene.h"
#include "table/TableScene.h"
#include "table/round/Bet.h"
#include "table/widgets/TienBay.h"

namespace {

constexpr int kPort = 19633;
constexpr std::int32_t kMe = 100001;
constexpr int kPlayers = 10;
constexpr int kBetsPerDoor = 3;
constexpr double kFrameBudgetSeconds = 1.0 / 60.0;

// The CPU time of the calling thread, in seconds.
double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void reportBudget(benchmark::State& state, double frameSeconds) {
    state.counters["frame_us"] = frameSeconds * 1e6;
    state.counters["budget_us"] = kFrameBudgetSeconds * 1e6;
    state.counters["budget_percent"] = 100.0 * frameSeconds / kFrameBudgetSeconds;
}

template <class Done>
bool waitFor(Done done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        engine::Director::getInstance()->step(0.f);
        std::this_thread::yield();
    }
    return true;
}

// A three-dice table in its payout phase with the dice 1, 1, 2.
struct Table {
    std::unique_ptr<sfs::testing::TestServer> server;
    TableScene* scene = nullptr;

    bool open() {
        engine::testing::resetEngine();
        GameplayConfig::resetForTesting();
        // The table's service calls (its running messages) stay on this machine: nothing
        // listens on port 9, so they are refused at once.
        ServerModel::getInstance()->setBaseUrl("http://127.0.0.1:9/service/");
        server = std::make_unique<sfs::testing::TestServer>("127.0.0.1", kPort);
        if (!server->IsListening()) return false;
        server->SetLoginScript([](const sfs::LoginAttempt& attempt) {
            return sfs::LoginResult::Accept(attempt.userName, std::atoi(attempt.userName.c_str()));
        });
        engine::Director::getInstance()->runWithScene(engine::Scene::create());
        SmartFoxConnection* connection = SmartFoxConnection::Instance();
        connection->userid = kMe;
        SmartFoxConnection::initServer();
        SmartFoxConnection::connectToServer("127.0.0.1", kPort);
        auto client = connection->client;
        if (!waitFor([&] { return client->IsConnected(); })) return false;
        client->Send(boost::make_shared<sfs::LoginRequest>(std::to_string(kMe), "token", connection->zone));
        if (!waitFor([&] { return client->MySelf() != nullptr; })) return false;
        SmartFoxConnection::UnregisterSFSSceneCallbacks();

        sfs::RoomSettings settings;
        settings.name = "Ban 3 Xi Ngau";
        settings.groupId = "games";
        settings.isGame = true;
        settings.maxUsers = 30;
        auto dice = sfs::SFSArray::NewInstance();
        for (std::int32_t face : {1, 1, 2}) dice->AddInt(face);
        auto add = [&settings](auto... args) {
            settings.variables.push_back(boost::make_shared<sfs::RoomVariable>(args...));
        };
        add("roomMode", std::int32_t{0});
        add("roomType", std::int32_t{1000});
        add("minBet", std::int32_t{1000});
        add("maxBet", std::int32_t{1000000});
        add("matchState", std::int32_t{8});
        add("lastTimeUpdateState", 0.0);
        add("dealerId", "");
        settings.variables.push_back(boost::make_shared<sfs::RoomVariable>("rollDice", dice));
        const std::int32_t room = server->Server().CreateRoom(settings);
        server->Server().SetUserVariables(kMe, {boost::make_shared<sfs::UserVariable>("balance", 1e9)});
        server->Server().JoinRoom(kMe, room);
        if (!server->WaitIdle()) return false;
        waitFor([] { return true; });
        GSceneManager::goSceneID(SceneIdDefine::INGAME_SCENE);
        engine::testing::runFrames(2, 0.f);
        scene = TableScene::current(TableMode::ThreeDice());
        return scene && scene->chipArea();
    }

    // Every player and the user bet on every door; the chips lie on the board.
    void placeBets() {
        for (int player = 0; player <= kPlayers; ++player) {
            const std::string id = player == kPlayers ? std::to_string(kMe) : "p" + std::to_string(player);
            for (int door = 1; door <= 6; ++door) {
                for (int i = 0; i < kBetsPerDoor; ++i) {
                    auto request = sfs::SFSObject::NewInstance();
                    request->PutInt("id", door * 10 + i);
                    request->PutInt("amount", 1000 * (1 + i));
                    request->PutInt("pos1", door);
                    request->PutInt("pos2", i == 2 ? door % 6 + 1 : 0);
                    scene->UpdateUIWhenAddBet(id, scene->round().bets().newBet(request), true);
                }
            }
        }
    }

    int chipsOnBoard() const {
        int count = 0;
        for (engine::Node* child : scene->chipArea()->getChildren()) count += dynamic_cast<TienBay*>(child) ? 1 : 0;
        return count;
    }

    // The round is over: the chips leave and the book is emptied. A long frame sets off what the
    // payout still holds back, the next ones land it and send the winnings on, so that no chip
    // of this round is still on the board when the next round is paid.
    void clear() {
        for (int frame = 0; frame < 8 && (frame == 0 || chipsOnBoard() > 0); ++frame) {
            engine::testing::runFrames(1, 10.f);
        }
        scene->round().enterPhase(2, scene->round().phaseStartedAt());
        scene->RenderMatch(true);
        engine::AutoreleasePool::getInstance()->drainAll();
    }

    void close() {
        SmartFoxConnection::Disconnect();
        SmartFoxConnection::Instance()->client.reset();
        engine::testing::shutDownEngine();
        server.reset();
    }
};

void BM_SettlementFrame(benchmark::State& state) {
    Table table;
    if (!table.open()) {
        state.SkipWithError("no table");
        return;
    }
    int chips = 0;
    double total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        table.placeBets();
        state.ResumeTiming();
        const double start = threadSeconds();
        table.scene->ShowResultMatch();
        engine::Director::getInstance()->step(1.f / 60.f);
        total += threadSeconds() - start;
        state.PauseTiming();
        chips = table.chipsOnBoard();
        table.clear();
        state.ResumeTiming();
    }
    state.counters["chips"] = chips;
    if (state.iterations() > 0) reportBudget(state, total / static_cast<double>(state.iterations()));
    table.close();
}

// The busiest frame of a whole payout, from the settlement to the last chip home: chips set off
// over the first frames, land, go on to the winners and are removed.
void BM_WorstPayoutFrame(benchmark::State& state) {
    Table table;
    if (!table.open()) {
        state.SkipWithError("no table");
        return;
    }
    double sum = 0;
    for (auto _ : state) {
        table.placeBets();
        double worst = 0;
        for (int frame = 0; frame < 4 * 60; ++frame) {
            const double start = threadSeconds();
            if (frame == 0) table.scene->ShowResultMatch();
            engine::Director::getInstance()->step(1.f / 60.f);
            worst = std::max(worst, threadSeconds() - start);
        }
        state.SetIterationTime(worst);
        sum += worst;
        table.clear();
    }
    if (state.iterations() > 0) reportBudget(state, sum / static_cast<double>(state.iterations()));
    table.close();
}

void BM_FrameOfChipsInFlight(benchmark::State& state) {
    Table table;
    if (!table.open()) {
        state.SkipWithError("no table");
        return;
    }
    table.placeBets();
    table.scene->ShowResultMatch();
    // Past the first delays: every kind of chip is moving or waiting to move.
    engine::testing::runFrames(40, 1.f / 60.f);
    const int chips = table.chipsOnBoard();
    for (auto _ : state) {
        // A still frame keeps every chip where it is, in the air.
        engine::Director::getInstance()->step(0.f);
    }
    state.counters["chips"] = chips;
    table.close();
}

BENCHMARK(BM_SettlementFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WorstPayoutFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameOfChipsInFlight)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("TOLVANE_SOURCE_DIR", TOLVANE_BENCH_SOURCE_DIR, 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
