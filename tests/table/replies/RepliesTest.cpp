/*
 * Feeds server replies to the table and checks that four records stay in step: the round's book of
 * bets per player, the door totals, the chips on the board and the user's pending sum. The helpers
 * build the payloads for a bet, a refusal, a cancel and a sync, and the tests deliver them with an
 * error code through reply. Door sums change as soon as a reply is handled, while a chip flying
 * home needs stepped time before it and its book entry are gone. Bets are matched by player and
 * id, so tests read the user's own ids from the book instead of assuming them.
 */
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>
#include <vector>

#include "BetFixture.h"
#include "engine/testing/FrameDriver.h"
#include "engine/ui/Text.h"
#include "sfs/SFSArray.h"
#include "sfs/SFSObject.h"
#include "table/TableProtocol.h"
#include "table/TableScene.h"
#include "table/round/Bet.h"
#include "table/widgets/LinhVat.h"
#include "table/widgets/TienBay.h"
#include "util/GUtils.h"

namespace bets_test {
namespace {

namespace P = TableProtocol;

// The player id sits beside the nested bet object, not inside it. A pos2 of 0 means a bet on one
// door.
boost::shared_ptr<sfs::SFSObject> betData(const std::string& player, std::int32_t id, std::int32_t amount,
                                          std::int32_t pos1, std::int32_t pos2 = 0) {
    auto bet = sfs::SFSObject::NewInstance();
    bet->PutInt(P::KEY_BET_ID, id);
    bet->PutInt(P::KEY_AMOUNT, amount);
    bet->PutInt(P::KEY_POS1, pos1);
    bet->PutInt(P::KEY_POS2, pos2);
    auto data = sfs::SFSObject::NewInstance();
    data->PutUtfString(P::KEY_PLAYER_ID, player);
    data->PutSFSObject(P::KEY_BET, bet);
    return data;
}

// A refusal names the bet by id alone, so the table has to find its amount and doors in its own
// book.
boost::shared_ptr<sfs::SFSObject> refusal(const std::string& player, std::int32_t id) {
    auto data = sfs::SFSObject::NewInstance();
    data->PutUtfString(P::KEY_PLAYER_ID, player);
    data->PutInt(P::KEY_REFUSED_BET_ID, id);
    return data;
}

boost::shared_ptr<sfs::SFSObject> cancelled(const std::string& player, std::vector<std::int32_t> ids) {
    auto data = sfs::SFSObject::NewInstance();
    data->PutUtfString(P::KEY_PLAYER_ID, player);
    data->PutIntArray(P::KEY_CANCELLED_BET_IDS, ids);
    return data;
}

int chipsOnBoard(TableScene* table) {
    int count = 0;
    // Counts just the TienBay children, so other nodes placed in the chip area do not disturb the
    // number.
    for (engine::Node* child : table->chipArea()->getChildren()) count += dynamic_cast<TienBay*>(child) ? 1 : 0;
    return count;
}

TEST_F(BetTableTest, AnotherPlayersBetFliesToItsDoorAndCounts) {
    enterBetting(0, 100, 50000);
    reply(P::BET_RESPONSE, 0, betData("777", 1, 3000, 2));
    EXPECT_EQ(3000, door(2).totalCash());
    // Another player's bet raises the door's total but not the user's own share of it.
    EXPECT_EQ(0, door(2).playerCash());
    ASSERT_EQ(1u, scene()->round().bets().list("777").size());
    EXPECT_TRUE(scene()->round().bets().list("777")[0]->chip);
    EXPECT_EQ(1, chipsOnBoard(scene()));
}

TEST_F(BetTableTest, AnotherPlayersRefusalShowsNothingAndTakesNothingBack) {
    enterBetting(0, 100, 50000);
    reply(P::BET_RESPONSE, 0, betData("777", 1, 3000, 2));
    scene()->MakeBet(1000, 2, 0);
    engine::testing::stepTime(0.2);
    reply(P::BET_RESPONSE, P::Error::BET_MAXIMUM_REACHED, refusal("777", 1));
    engine::testing::stepTime(0.5);
    EXPECT_EQ("", bannerText());
    // 3000 from the other player plus the user's 1000: the refusal names bet 1 of player 777 and
    // must not touch either sum, nor be mistaken for a bet of the user's.
    EXPECT_EQ(4000, door(2).totalCash());
    EXPECT_EQ(1u, scene()->round().bets().list("777").size());
    EXPECT_EQ(1u, scene()->round().bets().list(myName()).size());
}

TEST_F(BetTableTest, MyRefusedBetFliesBackThenLeavesTheBook) {
    enterBetting(0, 100, 50000);
    scene()->MakeBet(1000, 2, 0);
    scene()->MakeBet(500, 3, 0);
    // Both bets must have left the queue, since the book lists them once they are sent.
    engine::testing::stepTime(0.3);
    ASSERT_EQ(2u, scene()->round().bets().list(myName()).size());
    const std::int32_t secondId = scene()->round().bets().list(myName())[1]->id;
    reply(P::BET_RESPONSE, P::Error::BET_MAXIMUM_REACHED, refusal(myName(), secondId));
    EXPECT_EQ(0, door(3).totalCash());
    EXPECT_EQ(0, door(3).playerCash());
    // Of the 1500 pending, the refused 500 is taken off at once, without waiting for the chip to
    // land.
    EXPECT_EQ(1000, scene()->round().pendingSum());
    EXPECT_FALSE(bannerText().empty());
    // Still in the book while its chip flies home.
    EXPECT_EQ(2u, scene()->round().bets().list(myName()).size());
    // After the flight the entry and its chip are both gone, and the bet on door 2 is untouched.
    engine::testing::stepTime(0.5);
    ASSERT_EQ(1u, scene()->round().bets().list(myName()).size());
    EXPECT_EQ(2, scene()->round().bets().list(myName())[0]->pos1);
    EXPECT_EQ(1000, door(2).totalCash());
    EXPECT_EQ(1, chipsOnBoard(scene()));
}

// The chip's face value and the booked amount differ here: a 300 bet at a minimum of 1000 is drawn
// as a 1000 chip, yet the door and the book keep 300. Taking the bet back must use the booked
// amount, not the chip's value.
TEST_F(BetTableTest, ABetBelowTheMinimumShowsTheMinimumButCountsWhatCame) {
    enterBetting(0, 1000, 50000);
    reply(P::BET_RESPONSE, 0, betData("777", 4, 300, 5));
    EXPECT_EQ(300, door(5).totalCash());
    auto bets = scene()->round().bets().list("777");
    ASSERT_EQ(1u, bets.size());
    EXPECT_EQ(300, bets[0]->amount);
    ASSERT_TRUE(bets[0]->chip);
    EXPECT_EQ(1000, bets[0]->chip->value);
    reply(P::CANCEL_BET_RESPONSE, 0, cancelled("777", {4}));
    EXPECT_EQ(0, door(5).totalCash());
}

TEST_F(BetTableTest, DoorTotalsNeverGoBelowZero) {
    enterBetting(0, 100, 50000);
    scene()->MakeBet(1000, 1, 0);
    engine::testing::stepTime(0.2);
    // The door forgot its totals (a bet sync), then the bet is refused.
    door(1).resetBet();
    const std::int32_t id = scene()->round().bets().list(myName())[0]->id;
    reply(P::BET_RESPONSE, P::Error::BET_MAXIMUM_REACHED, refusal(myName(), id));
    // The refusal would take 1000 from a door that now holds 0, so the sums must stop at 0 instead
    // of reaching -1000.
    EXPECT_EQ(0, door(1).totalCash());
    EXPECT_EQ(0, door(1).playerCash());
}

// Door 4 carries 2000 from player 777 and 1000 from the user, while bet 2 splits 1001 into 500 and
// 501 on doors 1 and 2. Cancelling bet 2 must clear both of its doors and leave door 4 at 3000.
// Cancelling the user's bet then leaves 2000 there.
TEST_F(BetTableTest, ACancelTakesBackExactlyTheCancelledChips) {
    enterBetting(0, 100, 50000);
    reply(P::BET_RESPONSE, 0, betData("777", 1, 2000, 4));
    reply(P::BET_RESPONSE, 0, betData("777", 2, 1001, 1, 2));
    scene()->MakeBet(1000, 4, 0);
    engine::testing::stepTime(0.2);
    reply(P::CANCEL_BET_RESPONSE, 0, cancelled("777", {2}));
    EXPECT_EQ(0, door(1).totalCash());
    EXPECT_EQ(0, door(2).totalCash());
    EXPECT_EQ(3000, door(4).totalCash());
    ASSERT_EQ(1u, scene()->round().bets().list("777").size());
    EXPECT_EQ(1, scene()->round().bets().list("777")[0]->id);
    reply(P::CANCEL_BET_RESPONSE, 0, cancelled(myName(), {scene()->round().bets().list(myName())[0]->id}));
    EXPECT_EQ(2000, door(4).totalCash());
    EXPECT_EQ(0, door(4).playerCash());
    EXPECT_EQ(0, scene()->round().pendingSum());
    engine::testing::stepTime(0.5);
    // The one chip left belongs to bet 1 of player 777, as the cancelled chips have had time to
    // leave.
    EXPECT_EQ(1, chipsOnBoard(scene()));
}

// Builds a sync answer: an object keyed by player id, each key holding a list with one bet. The
// numbers are id, amount, pos1 and pos2 in that order, and all four must be given because they are
// read by index without a check.
boost::shared_ptr<sfs::SFSObject> syncData(std::vector<std::pair<std::string, std::vector<std::int32_t>>> bets) {
    auto all = sfs::SFSObject::NewInstance();
    for (const auto& entry : bets) {
        auto list = sfs::SFSArray::NewInstance();
        auto bet = sfs::SFSObject::NewInstance();
        bet->PutInt(P::KEY_BET_ID, entry.second[0]);
        bet->PutInt(P::KEY_AMOUNT, entry.second[1]);
        bet->PutInt(P::KEY_SYNC_POS, entry.second[2]);
        bet->PutInt(P::KEY_SYNC_POS2, entry.second[3]);
        list->AddSFSObject(bet);
        all->PutSFSArray(entry.first, list);
    }
    auto data = sfs::SFSObject::NewInstance();
    data->PutSFSObject(P::KEY_BETS, all);
    return data;
}

// A sync fills doors, book and pending sum without stepping time: the user's 1000 goes to door 6,
// and the pair of 500 gives doors 2 and 3 250 each.
TEST_F(BetTableTest, SyncedBetsShowAtOnceAndNewBetsTakeFreshIds) {
    enterBetting(0, 100, 50000);
    reply(P::SYNC_BETS_RESPONSE, 0, syncData({{myName(), {3, 1000, 6, 0}}, {"777", {1, 500, 2, 3}}}));
    EXPECT_EQ(1000, door(6).totalCash());
    EXPECT_EQ(1000, door(6).playerCash());
    EXPECT_EQ(250, door(2).totalCash());
    EXPECT_EQ(250, door(3).totalCash());
    EXPECT_EQ(1000, scene()->round().pendingSum());
    scene()->MakeBet(200, 1, 0);
    engine::testing::stepTime(0.2);
    auto mine = scene()->round().bets().list(myName());
    ASSERT_EQ(2u, mine.size());
    // The next id has to pass the highest synced one. If the new bet also took 3, a refusal of 3
    // could not tell the two apart.
    EXPECT_GT(mine[1]->id, 3);
    // A refusal of the new bet takes back the new bet, not the synced one.
    reply(P::BET_RESPONSE, P::Error::BET_MAXIMUM_REACHED, refusal(myName(), mine[1]->id));
    engine::testing::stepTime(0.5);
    ASSERT_EQ(1u, scene()->round().bets().list(myName()).size());
    EXPECT_EQ(6, scene()->round().bets().list(myName())[0]->pos1);
}

TEST_F(BetTableTest, ASyncWhileTheBowlOpensShowsNoChips) {
    enterBetting(0, 100, 50000);
    // In this phase the sync's bets are left out of the doors, the book and the board altogether,
    // not just hidden.
    publishState(9);
    reply(P::SYNC_BETS_RESPONSE, 0, syncData({{"777", {1, 500, 2, 0}}}));
    EXPECT_EQ(0, door(2).totalCash());
    EXPECT_TRUE(scene()->round().bets().list("777").empty());
    EXPECT_EQ(0, chipsOnBoard(scene()));
}

// The user tapped before the sync's answer came: the server's list may or may not hold that
// bet, and either way the book, the doors, the chips and the pending sum agree afterwards.
class LateSyncTest : public BetTableTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LateSyncTest, KeepsBookDoorsChipsAndPendingSumInAgreement) {
    const bool serverHasIt = GetParam();
    enterBetting(0, 100, 50000, 50000);
    scene()->MakeBet(1000, 2, 0);
    engine::testing::stepTime(0.2);
    // The id is the link between the local bet and the server's list: the same id in the sync is
    // the same bet and must not be added twice.
    const std::int32_t id = scene()->round().bets().list(myName()).at(0)->id;
    // When the server lacks the bet, its list holds a bet of another player instead, so the sync
    // is not empty and the user's own bet has to survive it.
    reply(P::SYNC_BETS_RESPONSE, 0,
          syncData({serverHasIt ? std::make_pair(myName(), std::vector<std::int32_t>{id, 1000, 2, 0})
                                : std::make_pair(std::string("777"), std::vector<std::int32_t>{1, 500, 4, 0})}));
    EXPECT_EQ(scene()->round().pendingSum(), 1000);
    EXPECT_EQ(door(2).playerCash(), 1000);
    EXPECT_EQ(door(2).totalCash(), 1000);
    ASSERT_EQ(scene()->round().bets().list(myName()).size(), 1u);
    // One chip when the list repeats the user's bet, two when it brings the other player's 500 as
    // well.
    EXPECT_EQ(chipsOnBoard(scene()), serverHasIt ? 1 : 2);
    // The bet is charged once: 50000 less 1000, whichever list came.
    EXPECT_EQ(scene()->balanceText->getString(), GUtils::ConvertMoneyToFormatString(49000));

    // A cancel takes the bet back, chip and all.
    reply(P::CANCEL_BET_RESPONSE, 0, cancelled(myName(), {id}));
    engine::testing::stepTime(0.5);
    EXPECT_EQ(scene()->round().pendingSum(), 0);
    EXPECT_EQ(door(2).totalCash(), 0);
    EXPECT_TRUE(scene()->round().bets().list(myName()).empty());
    // The other player's chip stays on the board when the sync brought one.
    EXPECT_EQ(chipsOnBoard(scene()), serverHasIt ? 0 : 1);
    EXPECT_EQ(scene()->balanceText->getString(), GUtils::ConvertMoneyToFormatString(50000));
}

INSTANTIATE_TEST_SUITE_P(BeforeOrAfterTheBet, LateSyncTest, ::testing::Bool());

// The payload maps player ids to signed amounts. An answer without the user's id leaves the gain
// at 0, and a loss of 2500 is kept as -2500.
TEST_F(BetTableTest, MoneyGainIsTakenOnlyFromTheUsersKey) {
    enterBetting(0, 100, 50000);
    auto others = sfs::SFSObject::NewInstance();
    others->PutInt("777", 5000);
    reply(P::MONEY_GAIN, 0, others);
    EXPECT_EQ(0, scene()->roundGain());
    auto mine = sfs::SFSObject::NewInstance();
    mine->PutInt(myName(), -2500);
    reply(P::MONEY_GAIN, 0, mine);
    EXPECT_EQ(-2500, scene()->roundGain());
}

}  // namespace
}  // namespace bets_test
