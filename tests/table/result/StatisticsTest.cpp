// The last-100 strip: counters in the strip's slot order, a pulse only for a counter that grew
// and only when the reveal animates, and the round's faces marked until the next round.
#include <algorithm>
#include <boost/make_shared.hpp>
#include <cmath>

#include "TableFixture.h"
#include "engine/base/Color3B.h"
#include "engine/testing/FrameDriver.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "sfs/RoomVariable.h"
#include "table/TableProtocol.h"
#include "table/TableScene.h"
#include "table/widgets/Last100RoundHistory.h"

namespace table_test {
namespace {

namespace P = TableProtocol;
using sfs::RoomVariable;

// Runs each test in both table modes, the parameter being the mode. The helpers read the strip
// afresh from the scene and return its slots from left to right in slot order, so whole rows can
// be compared at once.
class StatisticsTest : public TableTest, public ::testing::WithParamInterface<int> {
protected:
    Last100RoundHistory* strip() const { return scene()->lastRounds.get(); }
    std::vector<std::string> counters() const {
        std::vector<std::string> shown;
        for (const auto& slot : strip()->slots) shown.push_back(slot.counter->getString());
        return shown;
    }
    std::vector<bool> pulsing() const {
        std::vector<bool> out;
        // A running action on the counter is taken as its pulse, so any other action run on that
        // node would count as one too.
        for (const auto& slot : strip()->slots) out.push_back(slot.counter->getNumberOfRunningActions() > 0);
        return out;
    }
    boost::shared_ptr<RoomVariable> counts(const std::vector<std::int32_t>& c) const {
        return boost::make_shared<RoomVariable>("last100RoundResults", intArray(c));
    }
};

// The server's array is not in slot order: slots 0 to 5 show elements 5, 0, 4, 2, 1 and 3. Element
// 0 growing from 10 to 11 therefore pulses slot 1, while element 4 falling from 50 to 49 changes
// slot 2 without a pulse.
TEST_P(StatisticsTest, CountersFollowTheSlotOrderAndOnlyAGrownCounterPulses) {
    enterTable(GetParam(), 12, kEpochMs, 100000, {counts({10, 20, 30, 40, 50, 60})});
    ASSERT_EQ(strip()->slots.size(), 6u);
    EXPECT_EQ(counters(), (std::vector<std::string>{"60", "10", "50", "30", "20", "40"}));
    EXPECT_EQ(pulsing(), std::vector<bool>(6, false)) << "the first fill never pulses";

    // Element 0 grows, element 4 shrinks, the rest stay.
    publishState(P::State::REVEAL, 0,
                 {counts({11, 20, 30, 40, 49, 60}), boost::make_shared<RoomVariable>("rollDice", intArray({1, 1, 2}))});
    EXPECT_EQ(counters(), (std::vector<std::string>{"60", "11", "49", "30", "20", "40"}));
    EXPECT_EQ(pulsing(), (std::vector<bool>{false, true, false, false, false, false}));
}

// A rolled face marks the slot one below its number, so 3, 3, 5 marks slots 2 and 4, the double
// counting once. With one die, a 5 marks slot 4 alone.
TEST_P(StatisticsTest, TheRoundsFacesAreMarkedAndTheOthersGreyUntilTheNextRound) {
    const bool oneDie = GetParam() == 1;
    enterTable(GetParam());
    const std::vector<std::int32_t> dice = oneDie ? std::vector<std::int32_t>{5} : std::vector<std::int32_t>{3, 3, 5};
    publishState(P::State::REVEAL, 0, {boost::make_shared<RoomVariable>("rollDice", intArray(dice))});

    const std::vector<int> marked = oneDie ? std::vector<int>{4} : std::vector<int>{2, 4};
    std::vector<int> highlighted = strip()->highlighted;
    // Sorted because the order in which the strip records its marks does not matter here.
    std::sort(highlighted.begin(), highlighted.end());
    EXPECT_EQ(highlighted, marked);
    for (int s = 0; s < 6; ++s) {
        const bool rolled = std::find(marked.begin(), marked.end(), s) != marked.end();
        const auto& slot = strip()->slots[s];
        EXPECT_EQ(slot.border->isVisible(), rolled) << "slot " << s;
        EXPECT_EQ(slot.flare->isVisible(), rolled) << "slot " << s;
        EXPECT_EQ(slot.image->getColor(), rolled ? engine::Color3B::WHITE : engine::Color3B::GRAY) << "slot " << s;
    }
    // The flares turn once every 3 s of the scene clock.
    const float before = strip()->slots[marked[0]].flare->getRotation();
    engine::testing::stepTime(0.75);
    // 0.75 s of a 3 s turn is 90 degrees. Adding 720 before the remainder keeps the result
    // positive if the angle wrapped: from 350 to 80 gives -270 + 720 = 450, which leaves 90.
    EXPECT_NEAR(std::fmod(strip()->slots[marked[0]].flare->getRotation() - before + 720.f, 360.f), 90.f, 2.f);

    // The new round must bring unrolled slots back from grey to white as well as clear the marks.
    publishState(P::State::NEW_ROUND);
    EXPECT_TRUE(strip()->highlighted.empty());
    for (const auto& slot : strip()->slots) {
        EXPECT_FALSE(slot.border->isVisible());
        EXPECT_FALSE(slot.flare->isVisible());
        EXPECT_EQ(slot.image->getColor(), engine::Color3B::WHITE);
    }
}

INSTANTIATE_TEST_SUITE_P(BothModes, StatisticsTest, ::testing::Values(0, 1));

}  // namespace
}  // namespace table_test
