/*
 * Checks the bet book kept per player: adding, looking up, removing by id, clearing at the end of
 * a round and reading bets from server objects. Each test starts with an empty book and fills it
 * through small bets made by the fixture. The live bets and the user's old bets are separate
 * lists, and several tests check that work on one leaves the other as it should be.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/EngineTest.h"
#include "sfs/SFSArray.h"
#include "sfs/SFSObject.h"
#include "table/round/KivraGame.h"
#include "table/round/KivraGame_1_XiNgau.h"

namespace {

const std::string kMe = "100001";
const std::string kOther = "100002";

class BetBookTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        // The base set-up runs first so that the engine is ready before the book is created.
        EngineTest::SetUp();
        book = KivraGame::create();
    }

    // Leaving out pos2 gives 0, which stands for a bet on a single door. The returned bet is held
    // by nobody yet, so it must reach the book before the next frame drains the pool.
    Bet* bet(int id, int amount, int pos1, int pos2 = 0) {
        Bet* b = Bet::create();
        b->id = id;
        b->amount = amount;
        b->pos1 = pos1;
        b->pos2 = pos2;
        return b;
    }

    static std::vector<int> ids(const KivraGame::BetList& list) {
        std::vector<int> out;
        for (const auto& b : list) out.push_back(b->id);
        return out;
    }

    // Holds its own reference, so the book itself survives a test that runs frames.
    engine::RefPtr<KivraGame> book;
};

// Both players use bet id 1, which shows that ids are only distinct within one player. An unknown
// player gives an empty list rather than an error.
TEST_F(BetBookTest, KeepsEachPlayersBetsInOrder) {
    book->addBet(kMe, bet(1, 100, 1));
    book->addBet(kOther, bet(1, 500, 2));
    book->addBet(kMe, bet(2, 200, 3));

    EXPECT_EQ(ids(book->GetListBetByPlayerID(kMe)), (std::vector<int>{1, 2}));
    EXPECT_EQ(ids(book->GetListBetByPlayerID(kOther)), (std::vector<int>{1}));
    EXPECT_TRUE(book->GetListBetByPlayerID("nobody").empty());
}

TEST_F(BetBookTest, TheBookKeepsItsBetsAliveAfterTheFrame) {
    book->addBet(kMe, bet(7, 100, 1));
    engine::testing::runFrames(1);  // the autorelease pool drains
    ASSERT_EQ(book->GetListBetByPlayerID(kMe).size(), 1u);
    EXPECT_EQ(book->GetListBetByPlayerID(kMe)[0]->amount, 100);
}

TEST_F(BetBookTest, RemoveBetTakesTheFirstWithThatIdAndReportsWhetherItFoundOne) {
    book->addBet(kMe, bet(3, 100, 1));
    book->addBet(kMe, bet(3, 200, 2));
    book->addBet(kMe, bet(4, 300, 3));

    // The bet passed in is a new object sharing only the id, so the match is by id and not by
    // pointer or amount. Of the two bets with id 3, the one of 100 goes and the one of 200 moves
    // to the front.
    EXPECT_TRUE(book->RemoveBet(kMe, bet(3, 0, 0)));
    auto left = book->GetListBetByPlayerID(kMe);
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0]->amount, 200);

    // An unknown id, an unknown player and a null bet are each reported as not found and leave the
    // two remaining bets in place.
    EXPECT_FALSE(book->RemoveBet(kMe, bet(99, 0, 0)));
    EXPECT_FALSE(book->RemoveBet("nobody", bet(3, 0, 0)));
    EXPECT_FALSE(book->RemoveBet(kMe, nullptr));
    EXPECT_EQ(book->GetListBetByPlayerID(kMe).size(), 2u);
}

TEST_F(BetBookTest, LookupOfABetThatIsNotInTheBookReportsNotFound) {
    book->addBet(kMe, bet(1, 100, 4));
    ASSERT_NE(book->GetBetByPlayerIdAndBetId(kMe, 1), nullptr);
    EXPECT_EQ(book->GetBetByPlayerIdAndBetId(kMe, 1)->pos1, 4);

    EXPECT_EQ(book->GetBetByPlayerIdAndBetId(kMe, 2), nullptr);
    // Bet 1 exists, but for the other player, so the lookup must not cross from one player to
    // another.
    EXPECT_EQ(book->GetBetByPlayerIdAndBetId(kOther, 1), nullptr);
    book->clearBets(kMe);
    EXPECT_EQ(book->GetBetByPlayerIdAndBetId(kMe, 1), nullptr);
}

TEST_F(BetBookTest, RemovesTheListedIdsOnly) {
    for (int id = 1; id <= 4; ++id) book->addBet(kMe, bet(id, 100 * id, id));
    // Id 9 is not in the book and is passed over; 2 and 4 go, which leaves 1 and 3.
    book->removeAllBet(kMe, std::vector<long>{2, 4, 9});
    EXPECT_EQ(ids(book->GetListBetByPlayerID(kMe)), (std::vector<int>{1, 3}));

    // The result follows the order of the book, not of the request: asking for 3 and 1 gives 1 and
    // 3.
    EXPECT_EQ(ids(book->GetBetByPlayerIdAndBetIds(kMe, {3, 1})), (std::vector<int>{1, 3}));
    EXPECT_TRUE(book->GetBetByPlayerIdAndBetIds(kMe, {}).empty());
    EXPECT_TRUE(book->GetBetByPlayerIdAndBetIds(kOther, {1}).empty());

    book->removeAllBet(kMe);
    EXPECT_TRUE(book->GetListBetByPlayerID(kMe).empty());
}

TEST_F(BetBookTest, ACancelForAPlayerWithoutBetsLeavesTheOldBetsAlone) {
    book->addBet(kMe, bet(1, 100, 1));
    book->clearBets(kMe);
    // The first clear has moved the only bet to the old bets, so from here the user has no live
    // ones.
    ASSERT_EQ(book->GetMyOldBets().size(), 1u);

    // Neither cancelling an id for a player without bets nor clearing an empty round may overwrite
    // the remembered bet 1.
    book->removeAllBet(kMe, std::vector<long>{5});
    book->clearBets(kMe);
    EXPECT_EQ(ids(book->GetMyOldBets()), (std::vector<int>{1}));
}

TEST_F(BetBookTest, ClearBetsKeepsTheLastRoundInWhichTheUserBet) {
    book->addBet(kMe, bet(1, 100, 1));
    book->addBet(kMe, bet(2, 200, 2));
    book->addBet(kOther, bet(1, 900, 6));
    // The argument names whose bets are remembered, but the clear empties the book for both
    // players. The other player's bet of 900 is dropped and does not show up among the old bets.
    book->clearBets(kMe);

    EXPECT_EQ(ids(book->GetMyOldBets()), (std::vector<int>{1, 2}));
    EXPECT_TRUE(book->betsByPlayer.empty());

    // A round in which only the other player bet keeps the user's older bets.
    book->addBet(kOther, bet(2, 50, 3));
    book->clearBets(kMe);
    EXPECT_EQ(ids(book->GetMyOldBets()), (std::vector<int>{1, 2}));

    // The copy is the book's own: changing it changes nothing in the book.
    auto copy = book->GetMyOldBets();
    copy.clear();
    EXPECT_EQ(book->GetMyOldBets().size(), 2u);
}

TEST_F(BetBookTest, SyncBetsEmptiesTheBookAndReadsPosNotPos1) {
    book->addBet(kMe, bet(1, 100, 1));

    auto bets = sfs::SFSObject::NewInstance();
    auto mine = sfs::SFSArray::NewInstance();
    auto pair = sfs::SFSObject::NewInstance();
    pair->PutInt("amount", 1000);
    pair->PutInt("pos", 2);
    pair->PutInt("pos2", 5);
    // Carries a different value from "pos" so that reading the wrong key would show: pos1 must
    // come out as 2, not 6.
    pair->PutInt("pos1", 6);  // not the key of this reply
    mine->AddSFSObject(pair);
    auto theirs = sfs::SFSArray::NewInstance();
    auto single = sfs::SFSObject::NewInstance();
    single->PutInt("amount", 20);
    single->PutInt("pos", 4);
    single->PutInt("pos2", 0);
    theirs->AddSFSObject(single);
    // An element that is not an object is skipped, so this player still ends with exactly one bet.
    theirs->AddUtfString("not a bet");
    bets->PutSFSArray(kOther, theirs);
    bets->PutSFSArray(kMe, mine);

    auto synced = book->syncBets(bets);

    // The synced bets are only returned, not stored: the old bet is gone and the book stays empty
    // until the caller adds them.
    EXPECT_TRUE(book->betsByPlayer.empty());
    ASSERT_EQ(synced.size(), 2u);
    EXPECT_EQ(synced.begin()->first, kMe);  // ordered by player id
    ASSERT_EQ(synced[kMe].size(), 1u);
    EXPECT_EQ(synced[kMe][0]->amount, 1000);
    EXPECT_EQ(synced[kMe][0]->pos1, 2);
    EXPECT_EQ(synced[kMe][0]->pos2, 5);
    // The reply carries no id, so the bet keeps 0.
    EXPECT_EQ(synced[kMe][0]->id, 0);
    ASSERT_EQ(synced[kOther].size(), 1u);
    EXPECT_EQ(synced[kOther][0]->pos1, 4);

    EXPECT_TRUE(book->syncBets(sfs::SFSObject::NewInstance()).empty());
    EXPECT_TRUE(book->syncBets(nullptr).empty());
}

TEST_F(BetBookTest, FromSFSObjectReadsTheRequestKeys) {
    auto request = sfs::SFSObject::NewInstance();
    request->PutInt("id", 12);
    request->PutInt("amount", 5000);
    request->PutInt("pos1", 3);
    request->PutInt("pos2", 4);
    Bet* b = Bet::FromSFSObject(request);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->id, 12);
    EXPECT_EQ(b->amount, 5000);
    EXPECT_EQ(b->pos1, 3);
    EXPECT_EQ(b->pos2, 4);
    EXPECT_EQ(b->chip, nullptr);

    // A null object still gives a bet with default values, so callers get a usable pointer instead
    // of null.
    Bet* empty = Bet::FromSFSObject(nullptr);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->pos1, 0);
}

// Runs a one-die bet through the inherited add and clear, and expects its door, 7, to survive the
// move into the old bets.
TEST_F(BetBookTest, TheOneDieBookHoldsOneDieBets) {
    engine::RefPtr<KivraGame_1_XiNgau> oneDie = KivraGame_1_XiNgau::create();
    Bet_1_XiNgau* top = Bet_1_XiNgau::create();
    top->id = 1;
    top->pos1 = 7;
    oneDie->addBet(kMe, top);
    oneDie->clearBets(kMe);
    ASSERT_EQ(oneDie->GetMyOldBets().size(), 1u);
    EXPECT_EQ(oneDie->GetMyOldBets()[0]->pos1, 7);
}

}  // namespace
