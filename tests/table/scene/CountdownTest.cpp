/*
 * Checks the betting countdown, its ring and ticks, and the table's clock against the server's
 * time. The tests publish phases and step frame time, then read the texts and widgets from the
 * scene. Betting lasts 25 s, and the count runs from the phase change, so a client that joins late
 * starts part of the way through. Publishing the betting phase is what starts the countdown, and
 * it has to come before time is stepped.
 */
#include "TableFixture.h"
#include "engine/base/Color3B.h"
#include "engine/device/AudioEngine.h"
#include "engine/testing/FrameDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/ProgressTimer.h"
#include "engine/ui/Text.h"
#include "table/TableScene.h"
#include "table/widgets/IGTimer.h"
#include "util/GUtils.h"

namespace table_test {
namespace {

struct Boundary {
    double msLeft;
    const char* shown;
    engine::Color3B ring;
    bool cancelEnabled;
};

const engine::Color3B kRed(255, 0, 0), kYellow(255, 255, 0), kGreen(0, 255, 0);

TEST_F(TableTest, TheCountdownFollowsTheServerClockAtItsBoundaries) {
    // Seconds are rounded up and stop at 0: 24001 ms shows 25, 12400 shows 13, and -3000 shows 0.
    // The ring is yellow at 7 and red from 6 down, and cancelling is off once 5 is reached.
    const Boundary cases[] = {
        {25000, "25", kGreen, true}, {24001, "25", kGreen, true}, {13000, "13", kGreen, true},
        {12400, "13", kGreen, true}, {7000, "7", kYellow, true},  {6000, "6", kRed, true},
        {5000, "5", kRed, false},    {0, "0", kRed, false},       {-3000, "0", kRed, false},
    };
    enterTable(0, 4);
    for (const Boundary& c : cases) {
        SCOPED_TRACE(c.shown);
        // Each betting phase starts the countdown at the phase change as this client hears it.
        publishState(4);
        publishState(5);
        // Steps to the wanted time left: 12400 ms left means 12.6 s of betting, and -3000 means 28
        // s, past the end.
        engine::testing::stepTime((25000 - c.msLeft) / 1000.0);
        TableScene* table = scene();
        EXPECT_EQ(textAt("LayerTimer/Text"), c.shown);
        EXPECT_EQ(table->timer->ring->getColor(), c.ring);
        EXPECT_EQ(table->btnHuyDat->isTouchEnabled(), c.cancelEnabled);
    }
}

TEST_F(TableTest, ATableEnteredDuringBettingCountsFromTheServersPhaseChange) {
    enterTable(1, 5, nowMs() - 10000);
    // A frame of zero length updates the text without using up time, so 10 s into the phase it
    // reads 25 - 10 = 15.
    engine::testing::runFrames(1, 0.f);
    EXPECT_EQ(textAt("LayerTimer/Text"), "15");
    EXPECT_NEAR(scene()->round().ringElapsed(), 10.f, 0.1f);
}

// The clock's text is made once a second, not every frame: it must still turn with the minute.
TEST_F(TableTest, TheClockShowsTheServersTimeAndTurnsWithItsMinute) {
    enterTable(0, 4);
    auto shownNow = [&] { return GUtils::ConvertUTCDatimeToString(scene()->getServerTimeStamp(), 0); };
    const std::string first = textAt("LayerTimer/Clock");
    EXPECT_EQ(first, shownNow());
    // The two steps add up to 61 s, so the minute must change whatever second the test began at.
    engine::testing::stepTime(30.5);
    engine::testing::stepTime(30.5);
    EXPECT_NE(textAt("LayerTimer/Clock"), first);
    EXPECT_EQ(textAt("LayerTimer/Clock"), shownNow());
}

TEST_F(TableTest, TheLastSixSecondsTick) {
    enterTable(0, 4);
    publishState(5);
    // Leaves 7.5 s, shown as 8, and the calls recorded so far are then cleared so that earlier
    // sounds do not count.
    engine::testing::stepTime(17.5);
    engine::AudioEngine::getInstance()->clearCalls();
    engine::testing::stepTime(3.6);  // 8 -> 7 -> 6 -> 5 -> 4 shown
    int ticks = 0;
    for (const auto& call : engine::AudioEngine::getInstance()->getCalls()) {
        if (call.operation == "playEffect" && call.path == "sounds/TickTock1s.mp3") ++ticks;
    }
    // The change to 7 is silent, and 6, 5 and 4 tick once each.
    EXPECT_EQ(ticks, 3);
}

TEST_F(TableTest, TheRingEmptiesWithTheFrameTimeOnceStarted) {
    enterTable(0, 4);
    publishState(5);
    engine::testing::stepTime(5.0);
    TableScene* table = scene();
    // The ring shows the share of the 25 s left: 20 / 25 is 80 percent, and after 10 s it is 60.
    EXPECT_NEAR(table->timer->ring->getPercentage(), 80.f, 0.5f);
    engine::testing::stepTime(5.0);
    EXPECT_NEAR(table->timer->ring->getPercentage(), 60.f, 0.5f);
    publishState(6);
    // Leaving the betting phase empties the count and the ring at once, though 15 s were left.
    EXPECT_EQ(textAt("LayerTimer/Text"), "0");
    EXPECT_EQ(table->timer->ring->getPercentage(), 0.f);
}

TEST_F(TableTest, TheServersTimestampReanchorsTheClock) {
    enterTable(0, 4);
    auto data = sfs::SFSObject::NewInstance();
    // The server's time is put one minute ahead of the local clock, so a table still running on
    // local time would miss the check below by 60 s.
    data->PutLong("timestamp", static_cast<std::int64_t>(nowMs() + 60000));
    data->PutInt("timeZoneOffset", 420);
    auto params = sfs::SFSObject::NewInstance();
    params->PutInt("error", 0);
    params->PutSFSObject("data", data);
    server_->Server().SendExtensionResponse(kMe, "timestamp", params);
    sync();
    TableScene* table = scene();
    EXPECT_TRUE(table->round().serverTimeKnown());
    EXPECT_EQ(table->round().timeZoneOffset(), 420);
    // The 1000 ms of slack covers the time that passes between sending the stamp and reading it
    // back.
    EXPECT_NEAR(table->getServerTimeStamp() - nowMs(), 60000, 1000);
}

}  // namespace
}  // namespace table_test
