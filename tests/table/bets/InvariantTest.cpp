/*
 * Plays random but repeatable betting sequences against the simulated table and checks that the
 * client's sums agree with each other and with the server's. Money from a tap sits first in the
 * queue and as temporary cash on the doors, and once the server takes it, counts as the player's
 * cash there. Sums are checked after each tap and cancel, and once more when everything sent has
 * been answered. A second player bets in between, so the door totals also include money that is
 * not the user's.
 */
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "SimTableFixture.h"
#include "sfs/ExtensionRequest.h"
#include "sfs/RoomVariable.h"
#include "sfs/SFSObject.h"
#include "sfs/SmartFox.h"
#include "table/TableProtocol.h"
#include "table/TableScene.h"
#include "table/round/Bet.h"
#include "table/widgets/LinhVat.h"

namespace bets_test {
namespace {

namespace P = TableProtocol;

// The client shows a higher per-door maximum than the server keeps, so that the server refuses
// some of the bets the client lets through.
constexpr std::int32_t kShownMaxBet = 8000;

// The mode picks the table, 0 for three dice and 1 for one die; the seed fixes the whole series of
// actions.
struct Sequence {
    std::int32_t mode;
    unsigned seed;
};

class BetInvariantTest : public SimTableTest, public ::testing::WithParamInterface<Sequence> {
protected:
    std::int64_t queued() const {
        std::int64_t sum = 0;
        for (const auto& request : scene()->betPlacement().queued()) sum += *request->GetInt(P::KEY_AMOUNT);
        return sum;
    }
    // Takes the amount as a pointer to a member function, so one loop sums either temporary or
    // accepted cash. Doors are numbered from 1.
    std::int64_t onDoors(double (LinhVat::*amount)() const) const {
        std::int64_t sum = 0;
        for (int d = 1; d <= mode().doorCount; ++d) sum += static_cast<std::int64_t>((door(d).*amount)());
        return sum;
    }
    // Sends straight over the other player's connection, past the client's betting code. The id is
    // a reference counted up here, so each bet of the sequence gets its own; amounts run from 100
    // to 2000 in steps of 100.
    void otherBets(std::mt19937& random, std::int32_t& id) {
        auto params = sfs::SFSObject::NewInstance();
        params->PutInt(P::KEY_BET_ID, ++id);
        params->PutInt(P::KEY_AMOUNT, 100 * static_cast<std::int32_t>(1 + random() % 20));
        params->PutInt(P::KEY_POS1, static_cast<std::int32_t>(1 + random() % mode().doorCount));
        params->PutInt(P::KEY_POS2, 0);
        other_->Send(boost::make_shared<sfs::ExtensionRequest>(P::BET, params, other_->LastJoinedRoom()));
    }
};

// After any mix of taps (cut to the limit and split into chips), refusals and cancels, what the
// user has queued and sent is what the taps placed, and the doors show what the server took.
TEST_P(BetInvariantTest, QueuedAndSentAddUpAndTheDoorsShowWhatTheServerTook) {
    const Sequence& sequence = GetParam();
    enterTable(sequence.mode);
    seatOther();
    runToState(P::State::BETTING);
    run(0.2);
    // Raised only once betting is open, then given time to arrive. The assertion stops the test if
    // the client did not take the new limit, since the door checks below rely on it.
    ASSERT_TRUE(zone_->setRoomVariables(tableName_, {boost::make_shared<sfs::RoomVariable>("maxBet", kShownMaxBet)}));
    run(0.1);
    ASSERT_EQ(kShownMaxBet, scene()->GetMaxBet());

    // The standard fixes the output of mt19937 for a given seed, so a failing sequence can be run
    // again from its seed.
    std::mt19937 random(sequence.seed);
    const int chips[] = {100, 200, 500, 1000, 2000, 5000};
    std::int32_t otherId = 0;
    for (int step = 0; step < 60; ++step) {
        // Of ten values, 0 to 5 tap, 6 and 7 let time pass, 8 makes the other player bet, and 9
        // cancels one time in three and otherwise does nothing.
        const unsigned action = random() % 10;
        TableScene* table = scene();
        if (action < 6) {
            const int amount = chips[random() % 6];
            const int first = static_cast<int>(1 + random() % mode().doorCount);
            int second = 0;
            // The next door round the six, so it always differs from the first: 2 pairs with 3,
            // and 6 wraps to 1.
            if (mode().hasPairBets && action == 5) second = static_cast<int>(1 + (first % 6));
            // Taken before the tap because earlier chips may still be queued; only the difference
            // belongs to this tap.
            const std::int64_t before = queued();
            const std::int64_t tempBefore = onDoors(&LinhVat::cashTemp);
            table->MakeBet(amount, first, second);
            const std::int64_t placed = queued() - before;
            // The taps' chips are queued exactly, never more than was tapped, never nothing
            // of worth below the minimum.
            EXPECT_EQ(placed, onDoors(&LinhVat::cashTemp) - tempBefore);
            // Less than the tapped amount is allowed, since the limit may cut it.
            EXPECT_LE(placed, amount);
            for (int d = 1; d <= mode().doorCount; ++d) {
                // Money not yet accepted counts towards the limit too, otherwise quick taps could
                // pass it before the server answers.
                EXPECT_LE(door(d).cashTemp() + door(d).playerCash(), kShownMaxBet) << "door " << d;
            }
        } else if (action < 8) {
            // Between 0.05 and 0.3 seconds, so that later taps meet bets in different stages of
            // sending and answering.
            run(0.05 * (1 + random() % 6));
        } else if (action == 8) {
            otherBets(random, otherId);
        } else if (random() % 3 == 0) {
            // A cancel must empty the queue and the temporary cash together, at once and without
            // waiting for the server.
            table->HuyDat();
            EXPECT_TRUE(table->betPlacement().queued().empty());
            EXPECT_EQ(0, onDoors(&LinhVat::cashTemp));
        }
        for (const auto& request : table->betPlacement().queued()) EXPECT_GT(*request->GetInt(P::KEY_AMOUNT), 0);
    }
    // Lets everything queued and sent be settled first; the comparisons with the server below hold
    // only when nothing is under way.
    drain();
    run(0.5);

    TableScene* table = scene();
    EXPECT_TRUE(table->betPlacement().queued().empty());
    EXPECT_EQ(0, onDoors(&LinhVat::cashTemp));
    const std::vector<std::int64_t> server = serverDoorTotals();
    std::int64_t mine = 0;
    // The user's money is reached in three ways, from the bet list, the round's pending sum and
    // the doors, and all three must agree even after refusals.
    for (const auto& bet : table->round().bets().list(myName())) mine += bet->amount;
    EXPECT_EQ(mine, static_cast<std::int64_t>(table->round().pendingSum()));
    EXPECT_EQ(mine, onDoors(&LinhVat::playerCash));
    for (int d = 1; d <= mode().doorCount; ++d) {
        // The server's totals are indexed by door number and cover both players, so they are
        // compared with totalCash and not with the user's own cash.
        EXPECT_EQ(server[static_cast<std::size_t>(d)], static_cast<std::int64_t>(door(d).totalCash())) << "door " << d;
        EXPECT_GE(door(d).totalCash(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(FixedSeeds, BetInvariantTest,
                         ::testing::Values(Sequence{0, 1}, Sequence{0, 2}, Sequence{0, 3}, Sequence{0, 4},
                                           Sequence{1, 5}, Sequence{1, 6}, Sequence{1, 7}),
                         [](const ::testing::TestParamInfo<Sequence>& info) {
                             // Gives names such as "ThreeDiceSeed1" and "OneDieSeed5". Each seed
                             // appears once in the list, which keeps the names unique as the test
                             // framework requires.
                             return std::string(info.param.mode ? "OneDie" : "ThreeDice") + "Seed" +
                                    std::to_string(info.param.seed);
                         });

}  // namespace
}  // namespace bets_test
