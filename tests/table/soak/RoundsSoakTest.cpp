#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "SimTableFixture.h"
#include "engine/base/Ref.h"
#include "table/TableProtocol.h"
#include "table/TableScene.h"

// AddressSanitizer keeps freed memory in quarantine, 256 MB of it by default, which would read as
// growth of the resident memory. A small quarantine fills within the first rounds and still
// catches a use soon after a free.
extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options() { return "quarantine_size_mb=4"; }

namespace bets_test {
namespace {

namespace P = TableProtocol;

// The rounds of the soak; TOLVANE_SOAK_ROUNDS overrides (at least 11).
int soakRounds() {
    const char* given = std::getenv("TOLVANE_SOAK_ROUNDS");
    const int rounds = given ? std::atoi(given) : 500;
    return rounds >= 11 ? rounds : 11;
}

long residentKb() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// A round ten times as fast as the standard one: the table follows the server's phases.
class RoundsSoakTest : public SimTableTest {
protected:
    RoundsSoakTest() { roundTimings_ = sim::RoundTimings::standard().scaled(0.1); }
};

TEST_F(RoundsSoakTest, RoundsWithBetsKeepLiveObjectsAndMemoryFlat) {
    const int rounds = soakRounds();
    enterTable(0);
    long objectsAt10 = 0, residentAt10 = 0;
    // Counted when the next round's betting opens: the last round's chips and effects are gone.
    for (int round = 1; round <= rounds; ++round) {
        runToState(P::State::BETTING);
        if (round == 11) {
            objectsAt10 = engine::Ref::liveCount();
            residentAt10 = residentKb();
        }
        run(0.1);
        scene()->MakeBet(kMinBet, 4, 0);
        scene()->MakeBet(2 * kMinBet, 1, 2);
        // Over the door's limit: cut down to it and split into chips.
        scene()->MakeBet(kMaxBet + kMinBet, 6, 0);
        runToState(P::State::RESULT_SHOWN);
        const auto coins = zone_->coinsOf(kPlayerId);
        ASSERT_TRUE(coins);
        ASSERT_DOUBLE_EQ(static_cast<double>(*coins), scene()->myBalance) << "round " << round;
        runToState(P::State::WAIT_NEXT_ROUND);
    }
    runToState(P::State::BETTING);
    const long objects = engine::Ref::liveCount();
    const long resident = residentKb();
    std::printf("round 10: %ld live objects, %ld kB resident; round %d: %ld live objects, %ld kB resident\n",
                objectsAt10, residentAt10, rounds, objects, resident);
    EXPECT_LE(std::labs(objects - objectsAt10), 10);
    EXPECT_LE(resident - residentAt10, 8 * 1024);
}

}  // namespace
}  // namespace bets_test
