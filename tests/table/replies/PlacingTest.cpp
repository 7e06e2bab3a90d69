/*
 * Checks how taps become queued bet requests and what happens to the queue later. The tests enter
 * the betting phase with chosen limits, call the scene directly, and compare the queue, the door
 * sums and the banner. A bet waits in the queue and counts in its door's cashTemp until stepped
 * frame time sends it, and then it counts in playerCash and the pending sum. Tests that look at
 * the queue therefore do so before stepping time.
 */
#include <gtest/gtest.h>

#include <vector>

#include "BetFixture.h"
#include "engine/testing/FrameDriver.h"
#include "table/TableScene.h"
#include "table/widgets/LinhVat.h"

namespace bets_test {
namespace {

using Queue = std::vector<std::vector<std::int32_t>>;

struct Tap {
    int amount;
    int pos1;
    int pos2;
};

// One table row: limits and balance, the taps in order, then the whole queue as {amount, pos1,
// pos2} and the banner, where an empty string means no message.
struct PlacingCase {
    const char* name;
    int minBet;
    int maxBet;
    double balance;
    std::vector<Tap> taps;
    Queue queued;
    const char* banner;
};

class PlacingTest : public BetTableTest, public ::testing::WithParamInterface<PlacingCase> {};

TEST_P(PlacingTest, TapsAreCheckedCutAndSplitIntoTheQueue) {
    const PlacingCase& c = GetParam();
    enterBetting(0, c.minBet, c.maxBet, c.balance);
    for (const Tap& tap : c.taps) scene()->MakeBet(tap.amount, tap.pos1, tap.pos2);
    EXPECT_EQ(c.queued, queuedBets());
    EXPECT_EQ(c.banner, bannerText());
}

// In the second case door 2 holds 700 of 1000, so a tap of 500 is cut to 300 and queued as 100
// then 200. With a minimum of 1000, the 1750 left of 3750 yields just a 1000 chip, and the 750
// left of 2750 yields nothing and no banner. The unfitting pair of 1000 is 500 a door: door 1 has
// 200 left and takes 200, door 2 takes its full 500.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlacingTest,
    ::testing::Values(
        PlacingCase{"TwoFitTheThirdIsFull", 100, 1000, 1e6, {{500, 1, 0}, {500, 1, 0}, {500, 1, 0}},
                    {{500, 1, 0}, {500, 1, 0}}, "Bạn đã đặt mức cược tối đa."},
        PlacingCase{"CutToWhatFitsInAscendingChips", 100, 1000, 1e6, {{200, 2, 0}, {500, 2, 0}, {500, 2, 0}},
                    {{200, 2, 0}, {500, 2, 0}, {100, 2, 0}, {200, 2, 0}}, ""},
        PlacingCase{"ChipsBelowTheMinimumAreDropped", 1000, 3750, 1e6, {{2000, 3, 0}, {2000, 3, 0}},
                    {{2000, 3, 0}, {1000, 3, 0}}, ""},
        PlacingCase{"AnAllowanceBelowTheMinimumPlacesNothing", 1000, 2750, 1e6, {{2000, 3, 0}, {2000, 3, 0}},
                    {{2000, 3, 0}}, ""},
        PlacingCase{"APairThatFitsIsOneRequest", 100, 1000, 1e6, {{1000, 1, 2}}, {{1000, 1, 2}}, ""},
        PlacingCase{"APairThatDoesNotFitGoesOnAsSingleBets", 100, 1000, 1e6,
                    {{500, 1, 0}, {200, 1, 0}, {100, 1, 0}, {1000, 1, 2}},
                    {{500, 1, 0}, {200, 1, 0}, {100, 1, 0}, {200, 1, 0}, {500, 2, 0}}, ""},
        PlacingCase{"NotEnoughMoney", 100, 5000, 1000, {{500, 1, 0}, {200, 2, 0}, {500, 3, 0}},
                    {{500, 1, 0}, {200, 2, 0}}, "Bạn không đủ tiền để đặt cược."},
        PlacingCase{"NoAmountOfNoWorthLeaves", 100, 5000, 1e6, {{0, 1, 0}, {-500, 2, 0}, {500, 9, 0}}, {}, ""}),
    [](const ::testing::TestParamInfo<PlacingCase>& info) { return std::string(info.param.name); });

TEST_F(BetTableTest, ADoorWithLessThanSixCoinsLeftIsFull) {
    enterBetting(0, 5, 1000);
    // 996 of the 1000 limit leaves 4, under the minimum of 5, and here the banner does appear.
    door(4).AddBetTemp(996, true);
    scene()->MakeBet(100, 4, 0);
    EXPECT_TRUE(queuedBets().empty());
    EXPECT_EQ("Bạn đã đặt mức cược tối đa.", bannerText());
}

TEST_F(BetTableTest, AnOddPairCountsEveryCoinOnItsDoorsWithTheOddOneOnTheSecond) {
    enterBetting(0, 1, 5000);
    scene()->MakeBet(1001, 2, 5);
    EXPECT_EQ(500, door(2).cashTemp());
    EXPECT_EQ(501, door(5).cashTemp());
    // Sending moves the sums from cashTemp to playerCash, so no coin is counted twice or lost in
    // the split.
    engine::testing::stepTime(0.2);
    EXPECT_EQ(500, door(2).playerCash());
    EXPECT_EQ(501, door(5).playerCash());
    EXPECT_EQ(0, door(2).cashTemp() + door(5).cashTemp());
    EXPECT_EQ(1001, scene()->round().pendingSum());
}

TEST_F(BetTableTest, QueuedBetsGoOutOnlyWhileBetting) {
    enterBetting(0, 100, 50000);
    for (int i = 0; i < 5; ++i) scene()->MakeBet(100, 1, 0);
    publishState(6);
    engine::testing::stepTime(1.0);
    // Wait for the server to handle whatever was sent, or the empty check could pass too early.
    ASSERT_TRUE(server_->WaitIdle());
    EXPECT_TRUE(server_->ExtensionRequests("bet").empty());
    EXPECT_EQ(5u, scene()->betPlacement().queued().size());
}

TEST_F(BetTableTest, ACancelDropsWhatIsStillQueued) {
    enterBetting(0, 100, 50000);
    scene()->MakeBet(1000, 1, 0);
    // Long enough for the first bet to go out, so the cancel meets one sent bet and two queued
    // ones.
    engine::testing::stepTime(0.15);
    scene()->MakeBet(2000, 2, 0);
    scene()->MakeBet(500, 3, 0);
    scene()->HuyDat();
    EXPECT_TRUE(scene()->betPlacement().queued().empty());
    EXPECT_EQ(0, door(2).cashTemp() + door(3).cashTemp());
    engine::testing::stepTime(1.0);
    ASSERT_TRUE(server_->WaitIdle());
    EXPECT_EQ(1u, server_->ExtensionRequests("bet").size());
    EXPECT_EQ(1u, server_->ExtensionRequests("cancel_bet").size());
}

TEST_F(BetTableTest, ReBetAndDoublePlaceTheBetsAgain) {
    enterBetting(0, 100, 50000);
    scene()->MakeBet(1000, 1, 0);
    scene()->MakeBet(2000, 3, 4);
    engine::testing::stepTime(0.3);
    scene()->CuocGapDoi();
    EXPECT_EQ((Queue{{1000, 1, 0}, {2000, 3, 4}}), queuedBets());
    engine::testing::stepTime(0.3);
    // The next round: re-bet places the last round's bets.
    publishState(2);
    publishState(4);
    publishState(5);
    // The doubled bets must have been sent by now, or they would mix with what the re-bet queues.
    ASSERT_TRUE(queuedBets().empty());
    scene()->DatLai();
    // Last round's doubling counts as bets of its own, so two bets doubled come back as four, in
    // the order they were sent.
    EXPECT_EQ((Queue{{1000, 1, 0}, {2000, 3, 4}, {1000, 1, 0}, {2000, 3, 4}}), queuedBets());
}

TEST_F(BetTableTest, ChipStepsStartAtTheMinimumBet) {
    enterBetting(0, 1000, 50000);
    EXPECT_EQ(0, scene()->GetIndexCash(1000));
    EXPECT_EQ(1, scene()->GetIndexCash(2000));
    EXPECT_EQ(-1, scene()->GetIndexCash(1234));
    // For a chip under the minimum just the sign is checked, not the exact index.
    EXPECT_LT(scene()->GetIndexCash(500), 0);
}

}  // namespace
}  // namespace bets_test
