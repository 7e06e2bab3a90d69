#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "SimTableFixture.h"
#include "engine/testing/FrameDriver.h"
#include "engine/ui/Text.h"
#include "sfs/SFSObject.h"
#include "table/TableProtocol.h"
#include "table/TableScene.h"
#include "table/round/PayoutQueue.h"
#include "table/round/Settlement.h"
#include "table/widgets/TienBay.h"
#include "util/GUtils.h"

namespace bets_test {
namespace {

namespace P = TableProtocol;

struct PlacedBet {
    int amount;
    int pos1;
    int pos2;
};

struct SettlementCase {
    const char* name;
    std::int32_t mode;
    std::vector<std::int32_t> dice;
    std::vector<PlacedBet> bets;
    // What the round brings the player, by the default winnings (three dice 1, 2, 3 per coin
    // by hits; one die 4 per coin on the face's door, 1 on its row).
    double gain;
};

class SettlementTest : public SimTableTest, public ::testing::WithParamInterface<SettlementCase> {};

TEST_P(SettlementTest, TheRoundIsPaidAsTheServerPaysIt) {
    const SettlementCase& c = GetParam();
    enterTable(c.mode);
    ASSERT_TRUE(zone_->setNextRoll(tableName_, c.dice));
    runToState(P::State::BETTING);
    run(0.2);
    for (const PlacedBet& bet : c.bets) scene()->MakeBet(bet.amount, bet.pos1, bet.pos2);
    drain();
    const auto coinsBefore = zone_->coinsOf(kPlayerId);
    ASSERT_TRUE(coinsBefore);

    ASSERT_TRUE(scene()->resultText);
    const std::string shownBefore = scene()->resultText->getString();
    runToState(P::State::SETTLEMENT);
    TableScene* table = scene();
    EXPECT_DOUBLE_EQ(c.gain, table->roundGain());
    if (c.gain == 0) {
        // Nothing won, nothing lost: no floating result.
        EXPECT_EQ(shownBefore, table->resultText->getString());
    } else {
        EXPECT_TRUE(table->resultText->isVisible());
        EXPECT_EQ(Settlement::resultText(c.gain), table->resultText->getString());
    }

    runToState(P::State::RESULT_SHOWN);
    const auto coinsAfter = zone_->coinsOf(kPlayerId);
    ASSERT_TRUE(coinsAfter);
    EXPECT_EQ(*coinsBefore + static_cast<std::int64_t>(c.gain), *coinsAfter);
    EXPECT_DOUBLE_EQ(static_cast<double>(*coinsAfter), table->balance());
    ASSERT_TRUE(table->balanceText);
    EXPECT_EQ(GUtils::ConvertMoneyToFormatString(static_cast<long>(*coinsAfter)), table->balanceText->getString());
    EXPECT_EQ(0, table->round().pendingSum());
}

INSTANTIATE_TEST_SUITE_P(
    BothModes, SettlementTest,
    ::testing::Values(
        SettlementCase{"OneDieOfThree", 0, {4, 1, 2}, {{1000, 4, 0}}, 1000},
        SettlementCase{"TwoDiceOfThree", 0, {4, 4, 2}, {{1000, 4, 0}}, 2000},
        SettlementCase{"ThreeDiceOfThree", 0, {4, 4, 4}, {{1000, 4, 0}, {500, 1, 0}}, 3000 - 500},
        SettlementCase{"PairHalfWon", 0, {1, 1, 5}, {{2000, 1, 2}}, 2000 - 1000},
        SettlementCase{"PairEven", 0, {1, 3, 3}, {{2000, 1, 2}}, 1000 - 1000},
        SettlementCase{"PairOddAmountHalfWon", 0, {2, 5, 6}, {{1001, 1, 2}}, 501 - 500},
        SettlementCase{"ALoss", 0, {1, 2, 3}, {{2500, 6, 0}}, -2500},
        SettlementCase{"OneDieFaceAndRow", 1, {5}, {{1000, 5, 0}, {1000, 8, 0}, {1000, 7, 0}}, 4000 + 1000 - 1000},
        SettlementCase{"OneDieLoss", 1, {2}, {{3000, 6, 0}}, -3000}),
    [](const ::testing::TestParamInfo<SettlementCase>& info) { return std::string(info.param.name); });

// The chips of a won single bet: the stake comes home and a chip of winnings per hit flies from
// the house through the door to the player; a lost stake flies to the house.
TEST_F(SimTableTest, EveryChipOnTheBoardFliesWhereItsMoneyGoes) {
    enterTable(0);
    ASSERT_TRUE(zone_->setNextRoll(tableName_, {4, 4, 4}));
    runToState(P::State::BETTING);
    run(0.2);
    scene()->MakeBet(1000, 4, 0);
    scene()->MakeBet(500, 1, 0);
    drain();
    runToState(P::State::SETTLEMENT);
    std::vector<TienBay*> chips;
    for (engine::Node* child : scene()->chipArea()->getChildren()) {
        if (auto* chip = dynamic_cast<TienBay*>(child)) chips.push_back(chip);
    }
    int toOwner = 0, winnings = 0, home = 0;
    for (TienBay* chip : chips) {
        if (chip->second == Settlement::kToOwner) ++toOwner;
        if (chip->second == Settlement::kWinnings) ++winnings;
        if (chip->second == Settlement::kBackToPlayer) ++home;
    }
    EXPECT_EQ(1, toOwner);
    EXPECT_EQ(3, winnings);
    EXPECT_EQ(1, home);
    run(4.0);
    for (engine::Node* child : scene()->chipArea()->getChildren()) {
        EXPECT_EQ(nullptr, dynamic_cast<TienBay*>(child)) << "a chip stayed on the board";
    }
}


// A full table's payout sets off a batch of chips a frame instead of all of them at once, and
// still has every chip on its way before the first of them is due to move.
TEST_F(SimTableTest, AFullTablesPayoutIsSpreadOverItsFirstFrames) {
    enterTable(0);
    ASSERT_TRUE(zone_->setNextRoll(tableName_, {4, 4, 4}));
    runToState(P::State::BETTING);
    run(0.2);
    // Other players' chips, as the bets of a busy table show them.
    constexpr int kChips = 130;
    for (int i = 0; i < kChips; ++i) {
        auto request = sfs::SFSObject::NewInstance();
        request->PutInt(P::KEY_BET_ID, i);
        request->PutInt(P::KEY_AMOUNT, 1000);
        request->PutInt(P::KEY_POS1, 1 + i % 6);
        request->PutInt(P::KEY_POS2, 0);
        scene()->UpdateUIWhenAddBet("other" + std::to_string(i), scene()->round().bets().newBet(request), true);
    }
    auto chips = [this](bool moving) {
        int n = 0;
        for (engine::Node* child : scene()->chipArea()->getChildren()) {
            auto* chip = dynamic_cast<TienBay*>(child);
            if (chip && (chip->getNumberOfRunningActions() > 0) == moving) ++n;
        }
        return n;
    };
    ASSERT_EQ(kChips, chips(false));
    // The payout as the settlement phase starts it, frame by frame without the server.
    scene()->ShowResultMatch();
    const int perFrame = static_cast<int>(PayoutQueue::kPerFrame);
    EXPECT_EQ(perFrame, chips(true));
    engine::testing::runFrames(1, 1.f / 60.f);
    EXPECT_EQ(2 * perFrame, chips(true));
    engine::testing::runFrames(1, 1.f / 60.f);
    EXPECT_EQ(0, chips(false)) << "a chip never set off";
    engine::testing::runFrames(4 * 60, 1.f / 60.f);
    EXPECT_EQ(0, chips(true) + chips(false)) << "a chip stayed on the board";
}

// A slow frame sets off everything still held back, so no chip starts later than it would have.
TEST_F(SimTableTest, ASlowFrameSetsOffTheRestOfThePayout) {
    enterTable(0);
    runToState(P::State::BETTING);
    run(0.2);
    for (int i = 0; i < 3 * static_cast<int>(PayoutQueue::kPerFrame); ++i) {
        auto request = sfs::SFSObject::NewInstance();
        request->PutInt(P::KEY_BET_ID, i);
        request->PutInt(P::KEY_AMOUNT, 500);
        request->PutInt(P::KEY_POS1, 2);
        request->PutInt(P::KEY_POS2, 0);
        scene()->UpdateUIWhenAddBet("other" + std::to_string(i), scene()->round().bets().newBet(request), true);
    }
    scene()->ShowResultMatch();
    engine::testing::runFrames(1, Settlement::kToOwnerDelay);
    for (engine::Node* child : scene()->chipArea()->getChildren()) {
        if (auto* chip = dynamic_cast<TienBay*>(child)) {
            EXPECT_GT(chip->getNumberOfRunningActions(), 0);
        }
    }
}

}  // namespace
}  // namespace bets_test
