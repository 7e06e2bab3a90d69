#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "SimTableFixture.h"
#include "engine/base/Ref.h"
#include "table/TableProtocol.h"
#include "table/TableScene.h"

// AddressSanitizer keeps freed memory in quarantine, 256 MB of it by default, which would read as
// growth of the resident memory. A small quarantine fills within the first rounds (how many
// depends on how much a round frees, so the resident memory is first read once a few dozen
// have passed) and still catches a use soon after a free.
extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options() { return "quarantine_size_mb=1"; }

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

    // The fewest live objects over the first 0.1 s of betting: what a round leaves behind,
    // without whatever is arriving or finishing at the one frame a single count would catch.
    long settledObjects() {
        long fewest = engine::Ref::liveCount();
        for (int frame = 0; frame < 2; ++frame) {
            run(0.05);
            fewest = std::min(fewest, engine::Ref::liveCount());
        }
        return fewest;
    }
};

TEST_F(RoundsSoakTest, RoundsWithBetsKeepLiveObjectsAndMemoryFlat) {
    const int rounds = soakRounds();
    enterTable(0);
    // Rounds 11 to 15 and the last five: the fewest objects counted in each stretch.
    constexpr int kStretch = 5;
    long early = -1, late = -1, residentWarm = 0;
    const int warmRounds = std::min(50, rounds / 2);
    // Counted when the next round's betting opens: the last round's chips and effects are gone.
    for (int round = 1; round <= rounds; ++round) {
        runToState(P::State::BETTING);
        const long settled = settledObjects();
        if (round > 10 && round <= 10 + kStretch) early = early < 0 ? settled : std::min(early, settled);
        if (round > rounds - kStretch) late = late < 0 ? settled : std::min(late, settled);
        if (round == warmRounds + 1) residentWarm = residentKb();
        scene()->MakeBet(kMinBet, 4, 0);
        scene()->MakeBet(2 * kMinBet, 1, 2);
        // Over the door's limit: cut down to it and split into chips.
        scene()->MakeBet(kMaxBet + kMinBet, 6, 0);
        runToState(P::State::RESULT_SHOWN);
        const auto coins = zone_->coinsOf(kPlayerId);
        ASSERT_TRUE(coins);
        ASSERT_DOUBLE_EQ(static_cast<double>(*coins), scene()->balance()) << "round " << round;
        runToState(P::State::WAIT_NEXT_ROUND);
    }
    const long resident = residentKb();
    std::printf("rounds 11-15: %ld live objects, %ld kB resident at round %d; last rounds: %ld live "
                "objects, %ld kB resident at round %d\n",
                early, residentWarm, warmRounds, late, resident, rounds);
    // A leak of one object a round would add hundreds; some dozens come and go with what real
    // time brings on a loaded machine (a slow ping's banner, chat lines, the ticker's text).
    EXPECT_LE(std::labs(late - early), 100);
    EXPECT_LE(resident - residentWarm, 8 * 1024);
}

}  // namespace
}  // namespace bets_test
