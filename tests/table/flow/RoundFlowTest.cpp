/*
 * Plays rounds of the zone simulator against the table scene and checks what the table shows as
 * the phases arrive. The tests share one path: enterTable joins and brings up the scene,
 * advanceToState moves zone and frames together up to a phase, and small readers turn the widgets
 * into plain values to compare. Time only goes forward, so phases have to be visited in the order
 * the zone plays them. One test puts a fixed roll through a whole round, one follows the
 * countdown, and one lets shortened phases overtake the animations, then stops the zone to see
 * what remains.
 */
#include <string>
#include <vector>

#include "FlowFixture.h"
#include "engine/base/Color3B.h"
#include "engine/ui/Button.h"
#include "engine/ui/ProgressTimer.h"
#include "engine/ui/Text.h"
#include "table/TableProtocol.h"
#include "table/TableScene.h"
#include "table/widgets/DiaLac.h"
#include "table/widgets/IGTimer.h"
#include "table/widgets/Last100RoundHistory.h"
#include "table/widgets/LinhVat.h"
#include "table/widgets/RoomAnnoun.h"

namespace table_flow {
namespace {

namespace S = TableProtocol::State;

// A missing banner or label reads as empty text, so a comparison fails with a message instead of
// crashing on a null pointer.
std::string bannerText(TableScene* table) {
    return table->matchAnnoun && table->matchAnnoun->text ? table->matchAnnoun->text->getString()
                                                          : "";
}

// A door counts as lit while it holds an effect. Index 0 is skipped because doors are numbered
// from 1, and the result is ascending whatever the order of the dice: the roll 6, 1, 3 gives 1, 3,
// 6.
std::vector<int> litDoors(TableScene* table) {
    std::vector<int> lit;
    for (int door = 1; door < static_cast<int>(table->round().doors().size()); ++door) {
        if (table->round().doors()[door]->effect) lit.push_back(door);
    }
    return lit;
}

// The statistics strip, slot k being face k + 1.
std::vector<std::string> statistics(TableScene* table) {
    std::vector<std::string> shown;
    for (const auto& slot : table->lastRounds->slots) shown.push_back(slot.counter->getString());
    return shown;
}

// A face rolled twice lights its door once but counts twice: 2, 2, 5 lights doors 2 and 5 and
// gives the counts 0, 2, 0, 0, 1, 0.
struct RoundCase {
    int mode;
    std::vector<std::int32_t> roll;
    std::vector<int> lit;
    std::vector<std::string> counts;  // by face 1 to 6 after the round
};

// Only the parameter interface is mixed in: the fixture already derives from the test base, and
// TestWithParam would bring in a second one.
class WholeRoundTest : public TableFlowTest, public ::testing::WithParamInterface<RoundCase> {};

TEST_P(WholeRoundTest, EveryPhaseOfTheZonesRoundReachesTheTable) {
    const RoundCase& c = GetParam();
    enterTable(c.mode);
    ASSERT_TRUE(zone_->setNextRoll(tableName(), c.roll));
    TableScene* table = scene();
    DiaLac* bowl = table->bowl;

    struct Phase {
        int state;
        const char* banner;
    };
    // The door sale is skipped without a house.
    const Phase phases[] = {{S::NEW_ROUND, "Không ai làm nhà cái"},
                            {S::SHAKE, "Lắc xúc xắc"},
                            {S::BETTING_OPENS, "Xin mời đặt cược"},
                            {S::BETTING_CLOSED, "Nhà cái ngừng nhận cược"},
                            {S::AWAIT_REVEAL, "Không có cược nào khác chờ mở bát"},
                            {S::REVEAL, "Mở bát"},
                            {S::SETTLEMENT, "Tính tiền"},
                            {S::WAIT_NEXT_ROUND, "Vui lòng đợi ván mới"}};
    std::vector<int> seen;
    for (const Phase& phase : phases) {
        SCOPED_TRACE(phase.state);
        // Phases missing from the list, such as BETTING, are run through on the way. A listed
        // phase out of order would be met only in the next round, or not within the 60 s bound.
        advanceToState(phase.state);
        seen.push_back(table->round().phase());
        EXPECT_EQ(bannerText(table), phase.banner);
        EXPECT_EQ(roomState(), phase.state);
        if (phase.state == S::SHAKE) {
            // This wait and the one after the reveal must stay shorter than their phases, or the
            // next advanceToState could start too late and miss its phase.
            advance(1.8);
            EXPECT_EQ(bowl->state, BOWL_SHAKING);
        }
        if (phase.state == S::BETTING_OPENS) {
            // Nothing of the coming roll is out yet.
            EXPECT_TRUE(litDoors(table).empty());
            EXPECT_EQ(statistics(table), std::vector<std::string>(6, "0"));
        }
        if (phase.state == S::BETTING_CLOSED) {
            EXPECT_EQ(bowl->state, BOWL_CLOSED);
        }
        if (phase.state == S::REVEAL) {
            // Dice, doors and counts are read in the frame the reveal arrives; only the bowl gets
            // three more seconds to open.
            EXPECT_EQ(roomInts("rollDice"), c.roll);
            EXPECT_EQ(litDoors(table), c.lit);
            EXPECT_EQ(statistics(table), c.counts);
            advance(3.0);
            EXPECT_EQ(bowl->state, BOWL_OPEN);
            EXPECT_TRUE(bowl->dice->isVisible());
        }
    }
    // Plain numbers instead of the State names, so a change in the constants' values fails here
    // even where the loop would still pass.
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 4, 6, 8, 9, 10, 12}));
    EXPECT_TRUE(litDoors(table).empty()) << "the wait for the next round resets the doors";
    EXPECT_EQ(statistics(table), c.counts) << "the counts stay until the next reveal";
    EXPECT_TRUE(table->lastRounds->highlighted.empty());

    // The next round starts on its own and closes the bowl again.
    advanceToState(S::BETTING);
    EXPECT_EQ(bowl->state, BOWL_CLOSED);
}

INSTANTIATE_TEST_SUITE_P(
    BothModes, WholeRoundTest,
    ::testing::Values(RoundCase{0, {2, 2, 5}, {2, 5}, {"0", "2", "0", "0", "1", "0"}},
                      RoundCase{0, {6, 1, 3}, {1, 3, 6}, {"1", "0", "1", "0", "0", "1"}},
                      // One die: the face's door and its row (7: 1 to 3, 8: 4 to 6).
                      RoundCase{1, {5}, {5, 8}, {"0", "0", "0", "0", "1", "0"}},
                      RoundCase{1, {1}, {1, 7}, {"1", "0", "0", "0", "0", "0"}}));

// With 25 s to run, 12.6 s in leaves 12.4 s and shows 13. In the rows below the ring is green down
// to 13, yellow from 12 to 7 and red from 6, while cancelling goes off later, at 5: the row at
// 19.0 is red with the button still enabled.
struct Boundary {
    double secondsIn;  // since the zone opened the betting
    const char* shown;
    engine::Color3B ring;
    bool cancelEnabled;
};

const engine::Color3B kRed(255, 0, 0), kYellow(255, 255, 0), kGreen(0, 255, 0);

TEST_F(TableFlowTest, TheCountdownRunsOnTheZonesClock) {
    // In order through one betting phase; the label shows whole seconds left, rounded up.
    const Boundary cases[] = {
        {0.0, "25", kGreen, true},   {0.999, "25", kGreen, true},  {1.001, "24", kGreen, true},
        {12.0, "13", kGreen, true},  {12.6, "13", kGreen, true},   {13.001, "12", kYellow, true},
        {18.0, "7", kYellow, true},  {18.999, "7", kYellow, true}, {19.0, "6", kRed, true},
        {20.0, "5", kRed, false},    {24.9, "1", kRed, false},
    };
    enterTable(0);
    advanceToState(S::BETTING);
    TableScene* table = scene();
    const double opened = table->round().phaseStartedAt();
    EXPECT_DOUBLE_EQ(opened, nowMs()) << "the phase reaches the table in the frame it opens";
    for (const Boundary& c : cases) {
        SCOPED_TRACE(c.secondsIn);
        // Each step is worked out from the phase's start and the present clock, so an inexact step
        // isn't carried into later rows. From 0.999 to 1.001 it is 2 ms.
        advance((opened + c.secondsIn * 1000 - nowMs()) / 1000);
        EXPECT_EQ(textAt("LayerTimer/Text"), c.shown);
        EXPECT_EQ(table->timer->ring->getColor(), c.ring);
        EXPECT_EQ(table->btnHuyDat->isTouchEnabled(), c.cancelEnabled);
        EXPECT_EQ(table->round().phase(), S::BETTING);
    }
    // The zone closes the betting after its 25 s, and the countdown stops at 0.
    advance(0.2);
    EXPECT_EQ(table->round().phase(), S::BETTING_CLOSED);
    EXPECT_EQ(textAt("LayerTimer/Text"), "0");
    EXPECT_EQ(table->timer->ring->getPercentage(), 0.f);
}

// The banner is compared while it is still up, the bowl's state after the animations have run out.
struct FastCase {
    int mode;
    int stopAt;
    int bowlState;
    const char* banner;
};

class FastRoundTest : public TableFlowTest, public ::testing::WithParamInterface<FastCase> {};

// Phases of a twentieth of their length: each one comes before the animations of the one before
// it end. Where the zone then stands still, the table shows that phase alone.
TEST_P(FastRoundTest, PhasesFasterThanTheAnimationsLeaveOnlyTheLastOne) {
    const FastCase& c = GetParam();
    // At this scale the 25 s of betting last 1.25 s.
    restartZone(sim::RoundTimings::standard().scaled(0.05));
    enterTable(c.mode);
    TableScene* table = scene();
    // A whole round and the next one up to the phase.
    advanceToState(S::WAIT_NEXT_ROUND);
    advanceToState(S::NEW_ROUND);
    advanceToState(c.stopAt);

    runFramesOnly(0.5);
    EXPECT_TRUE(table->matchAnnoun->isActive()) << "an old fade ended the newest banner";
    EXPECT_EQ(bannerText(table), c.banner);
    EXPECT_EQ(table->matchAnnoun->background->getOpacity(), 255);

    // Long enough for the banner to go and the bowl's chains to end. The zero action counts show
    // that nothing is left to change the bowl later, and the scale that no resizing stopped
    // halfway.
    runFramesOnly(5.0);
    DiaLac* bowl = table->bowl;
    EXPECT_EQ(bowl->state, c.bowlState) << "an old chain's end overrode the latest phase";
    EXPECT_EQ(bowl->bowl->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(bowl->lid->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(bowl->bowl->getScale(), 1.f);
    EXPECT_FALSE(table->matchAnnoun->isActive());
}

INSTANTIATE_TEST_SUITE_P(BothModes, FastRoundTest,
                         ::testing::Values(FastCase{0, S::BETTING_OPENS, BOWL_CLOSED, "Xin mời đặt cược"},
                                           FastCase{0, S::REVEAL, BOWL_OPEN, "Mở bát"},
                                           FastCase{1, S::BETTING_OPENS, BOWL_CLOSED, "Xin mời đặt cược"},
                                           FastCase{1, S::REVEAL, BOWL_OPEN, "Mở bát"}));

}  // namespace
}  // namespace table_flow
