/*
 * Checks how a single bet is scored against the dice, using tables of doors, faces and expected
 * results. Each row gets a fresh bet, so hits and factor cannot carry over from the row before.
 */
#include <gtest/gtest.h>

#include "engine/testing/EngineTest.h"
#include "table/round/Bet.h"
#include "table/round/Bet_1_XiNgau.h"

namespace {

using BetScoreTest = engine::testing::EngineTest;

// A pair bet's factor is the mean of its two hit counts: doors 2 and 5 on 2, 2, 5 hit twice and
// once, giving (2 + 1) / 2 = 1.5. A second door of 0 or 7 leaves the bet single and its factor
// unhalved.
struct ThreeDiceCase {
    int pos1, pos2;
    long a, b, c;
    float hits1, hits2, factor;
};

TEST_F(BetScoreTest, ThreeDiceCountsHitsAndHalvesPairBets) {
    const ThreeDiceCase cases[] = {
        {1, 0, 1, 1, 1, 3, 0, 3},      // all three dice
        {4, 0, 4, 2, 4, 2, 0, 2},      // two dice
        {6, 0, 1, 2, 3, 0, 0, 0},      // lost
        {2, 5, 2, 2, 5, 2, 1, 1.5f},   // a pair bet on 2 and 5
        {2, 5, 1, 3, 4, 0, 0, 0},      // a pair bet that lost
        {5, 4, 5, 6, 6, 1, 0, 0.5f},   // a pair bet with one door hit
        {3, 7, 3, 3, 3, 3, 0, 3},      // no door 7 at this table: a single bet
    };
    for (const auto& c : cases) {
        Bet* bet = Bet::create();
        bet->pos1 = c.pos1;
        bet->pos2 = c.pos2;
        bet->calcResultBet(c.a, c.b, c.c);
        SCOPED_TRACE(testing::Message() << c.pos1 << "/" << c.pos2 << " on " << c.a << c.b << c.c);
        EXPECT_FLOAT_EQ(bet->hits1, c.hits1);
        EXPECT_FLOAT_EQ(bet->hits2, c.hits2);
        EXPECT_FLOAT_EQ(bet->factor, c.factor);
    }
}

// Doors 1 to 6 need their exact face, 7 wins on 1 to 3 and 8 on 4 to 6. Doors 0 and 9 lose.
TEST_F(BetScoreTest, OneDieRowsWinOnTheirHalfOfTheFaces) {
    struct Case {
        int door;
        long face;
        float factor;
    };
    const Case cases[] = {
        {3, 3, 1}, {3, 4, 0}, {7, 1, 1}, {7, 3, 1}, {7, 4, 0},
        {8, 4, 1}, {8, 6, 1}, {8, 3, 0}, {0, 3, 0}, {9, 3, 0},
    };
    for (const auto& c : cases) {
        Bet_1_XiNgau* bet = Bet_1_XiNgau::create();
        bet->pos1 = c.door;
        bet->calcResultBet(c.face);
        SCOPED_TRACE(testing::Message() << "door " << c.door << " face " << c.face);
        EXPECT_FLOAT_EQ(bet->factor, c.factor);
        EXPECT_FLOAT_EQ(bet->hits1, c.factor);
    }
}

}  // namespace
