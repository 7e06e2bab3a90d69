#include <gtest/gtest.h>

#include <limits>

#include "table/TableProtocol.h"
#include "table/round/PhaseClock.h"

namespace {

constexpr double kStart = 1'700'000'000'000.0;  // a server time in ms, as the room publishes it

TEST(PhaseClockTest, TheLabelCountsWholeSecondsLeftRoundedUpAndNeverBelowZero) {
    struct Case {
        double elapsedMs;
        int shown;
    };
    const Case cases[] = {
        {0, 25},    {999, 25},  {1000, 24}, {1001, 24}, {24000, 1},
        {24999, 1}, {25000, 0}, {25001, 0}, {90000, 0}, {-1500, 27},
    };
    const PhaseClock clock(kStart, TableProtocol::BETTING_PHASE_MS);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elapsedMs);
        EXPECT_EQ(clock.secondsLeft(kStart + c.elapsedMs), c.shown);
        EXPECT_DOUBLE_EQ(clock.msLeft(kStart + c.elapsedMs),
                         TableProtocol::BETTING_PHASE_MS - c.elapsedMs);
    }
}

TEST(PhaseClockTest, AStartFarOffTheClockGivesABoundedLabel) {
    // A phase start the room never set (0) or one far ahead must not overflow the label.
    EXPECT_EQ(PhaseClock(0, TableProtocol::DOOR_SALE_WINDOW_MS).secondsLeft(kStart), 0);
    EXPECT_EQ(PhaseClock(1e300, TableProtocol::DOOR_SALE_WINDOW_MS).secondsLeft(kStart),
              std::numeric_limits<int>::max());
}

TEST(PhaseClockTest, TheRingStartsAtTheServersElapsedTimeThenRunsOnFrameTimes) {
    const PhaseClock clock(kStart, TableProtocol::DOOR_SALE_WINDOW_MS);
    float ring = PhaseClock::kRingNotStarted;
    // A late joiner's first frame: 3 s of the window are gone on the server clock.
    clock.advanceRing(ring, kStart + 3000, 0.5f);
    EXPECT_FLOAT_EQ(ring, 3.5f);
    EXPECT_NEAR(clock.ringFraction(ring), 0.65f, 1e-6f);
    // Later frames add their time whatever the server clock says (it steps by whole seconds).
    clock.advanceRing(ring, kStart + 3000, 0.5f);
    clock.advanceRing(ring, kStart + 9000, 0.5f);
    EXPECT_FLOAT_EQ(ring, 4.5f);
    EXPECT_NEAR(clock.ringFraction(ring), 0.55f, 1e-6f);
}

TEST(PhaseClockTest, TheRingFractionIsOneAtTheStartAndZeroAtTheEnd) {
    const PhaseClock clock(kStart, TableProtocol::BETTING_PHASE_MS);
    EXPECT_FLOAT_EQ(clock.ringFraction(0.f), 1.f);
    EXPECT_FLOAT_EQ(clock.ringFraction(12.5f), 0.5f);
    EXPECT_FLOAT_EQ(clock.ringFraction(25.f), 0.f);
    EXPECT_LT(clock.ringFraction(30.f), 0.f);
}

}  // namespace
