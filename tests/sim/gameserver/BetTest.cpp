// "bet" and "cancel_bet" as the zone judges them: every refusal with its code, to
// the bettor alone; acceptances and cancellations to the whole table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TableFixture.h"
#include "table/TableProtocol.h"

namespace P = TableProtocol;
namespace S = TableProtocol::State;
namespace E = TableProtocol::Error;

namespace {

// The table type 1000 has a minimum bet of 1000 and a per-door maximum of 100000.
struct Refusal {
    // Becomes the test's name once its spaces turn into underscores, so each text must be unique
    // in the list and hold only letters, digits and spaces.
    const char* what;
    std::int32_t mode;
    std::int32_t state;
    std::int32_t amount;
    std::int32_t pos1;
    std::int32_t pos2;
    std::int32_t code;
};

class BetRefusals : public TableFixture, public ::testing::WithParamInterface<Refusal> {};

TEST_P(BetRefusals, GoToTheBettorAloneWithTheirCode) {
    const Refusal& c = GetParam();
    Player& bettor = login(kPoor);  // 20.000 coins
    Player& neighbour = login(kGuest);
    const std::string table = tableOf(1000, c.mode);
    ASSERT_TRUE(join(bettor, table));
    ASSERT_TRUE(join(neighbour, table));
    // Both players join first and the table then moves on to the wanted state. The log is cleared
    // after that, so the counts below see only what the bet caused.
    advanceToState(bettor, c.state);
    clearEvents();

    bet(bettor, 7, c.amount, c.pos1, c.pos2);

    auto replies = bettor.events.Replies(P::BET_RESPONSE);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(*replies[0]->GetInt(P::KEY_ERROR), c.code);
    // The message is looked up from the same code, so a reply with the right number but another
    // refusal's text fails too.
    EXPECT_EQ(*replies[0]->GetUtfString(P::KEY_MESSAGE), P::errorText(P::BET_RESPONSE, c.code));
    auto data = replies[0]->GetSFSObject(P::KEY_DATA);
    EXPECT_EQ(*data->GetInt(P::KEY_REFUSED_BET_ID), 7);
    EXPECT_EQ(*data->GetUtfString(P::KEY_PLAYER_ID), std::to_string(kPoor.id));
    EXPECT_TRUE(neighbour.events.Replies(P::BET_RESPONSE).empty());
    // A refused bet takes nothing: the bettor still has the 20000 coins it logged in with.
    EXPECT_EQ(zone->coinsOf(kPoor.id), 20000);
}

constexpr std::int32_t kThree = sim::GameplaySettings::kThreeDice;
constexpr std::int32_t kOne = sim::GameplaySettings::kOneDie;

// Amounts lie one coin past a limit: 999 under 1000, 100001 over 100000, 20001 over 20000. The
// 100001 is also beyond the bettor's balance yet must answer 33, not 3, so the door maximum is
// judged before the money.
INSTANTIATE_TEST_SUITE_P(
    Codes, BetRefusals,
    ::testing::Values(Refusal{"before betting", kThree, S::BETTING_OPENS, 1000, 1, 0, 30},
                      Refusal{"after betting", kThree, S::BETTING_CLOSED, 1000, 1, 0, 30},
                      Refusal{"at the reveal", kThree, S::REVEAL, 1000, 1, 0, 30},
                      Refusal{"zero", kThree, S::BETTING, 0, 1, 0, 11},
                      Refusal{"negative", kThree, S::BETTING, -5000, 1, 0, 11},
                      Refusal{"below the minimum", kThree, S::BETTING, 999, 1, 0, 32},
                      Refusal{"above the maximum", kThree, S::BETTING, 100001, 1, 0, 33},
                      Refusal{"beyond the balance", kThree, S::BETTING, 20001, 1, 0, 3},
                      Refusal{"no door", kThree, S::BETTING, 1000, 0, 0, 31},
                      Refusal{"a row at three dice", kThree, S::BETTING, 1000, 7, 0, 31},
                      Refusal{"a pair of one door", kThree, S::BETTING, 2000, 4, 4, 31},
                      Refusal{"a pair at one die", kOne, S::BETTING, 2000, 1, 2, 31},
                      Refusal{"past the rows", kOne, S::BETTING, 1000, 9, 0, 31}),
    [](const ::testing::TestParamInfo<Refusal>& info) {
        // GoogleTest accepts only letters, digits and underscores in a parameterised test's name.
        std::string name = info.param.what;
        for (char& ch : name) ch = ch == ' ' ? '_' : ch;
        return name;
    });

class Bets : public TableFixture {
protected:
    // Leaves both players seated at a three-dice table of type 1000 with betting open and empty
    // logs, so each test can bet at once.
    void SetUp() override {
        TableFixture::SetUp();
        // A fatal assertion in the base set-up returns from that function alone. Without this
        // check the logins below would run on a fixture that is not ready.
        if (HasFatalFailure()) return;
        bettor_ = &login(kPoor);  // 20.000 coins
        neighbour_ = &login(kGuest);
        table = tableOf(1000, sim::GameplaySettings::kThreeDice);
        ASSERT_TRUE(join(bettor(), table));
        ASSERT_TRUE(join(neighbour(), table));
        advanceToState(bettor(), S::BETTING);
        clearEvents();
    }

    // Lists the error codes of the bet replies in the order they arrived. Accepted bets reach the
    // whole table, so the list would also hold other players' acceptances; the tests using it let
    // just one player bet between clears.
    std::vector<std::int32_t> codes(const Player& player) const {
        std::vector<std::int32_t> out;
        for (const auto& reply : player.events.Replies(P::BET_RESPONSE))
            out.push_back(*reply->GetInt(P::KEY_ERROR));
        return out;
    }

    Player& bettor() { return *bettor_; }
    Player& neighbour() { return *neighbour_; }

    std::string table;
    Player* bettor_ = nullptr;
    Player* neighbour_ = nullptr;
};

// A bet on the pair 2 and 6 keeps its full amount of 4000 and both doors in the reply; it is not
// split into two bets of 2000. Bettor and neighbour must get the same content, with the bettor's
// id in both.
TEST_F(Bets, AnAcceptedBetReachesTheWholeTableAsPlaced) {
    bet(bettor(), 3, 4000, 2, 6);
    for (Player* player : {&bettor(), &neighbour()}) {
        auto replies = player->events.Replies(P::BET_RESPONSE);
        ASSERT_EQ(replies.size(), 1u);
        EXPECT_EQ(*replies[0]->GetInt(P::KEY_ERROR), 0);
        auto data = replies[0]->GetSFSObject(P::KEY_DATA);
        EXPECT_EQ(*data->GetUtfString(P::KEY_PLAYER_ID), std::to_string(kPoor.id));
        auto placed = data->GetSFSObject(P::KEY_BET);
        ASSERT_TRUE(placed);
        EXPECT_EQ(*placed->GetInt(P::KEY_BET_ID), 3);
        EXPECT_EQ(*placed->GetInt(P::KEY_AMOUNT), 4000);
        EXPECT_EQ(*placed->GetInt(P::KEY_POS1), 2);
        EXPECT_EQ(*placed->GetInt(P::KEY_POS2), 6);
    }
}

// The limits count everything already placed in the round: the balance over all
// doors, the maximum door by door, half of a pair on each of its doors.
TEST_F(Bets, TheLimitsCountWhatTheRoundAlreadyHolds) {
    // The refused 9000 must leave no trace: 12000 + 8000 is exactly 20000 and passes only if the
    // 9000 was not counted. After that even the minimum of 1000 is too much.
    bet(bettor(), 0, 12000, 1);
    bet(bettor(), 1, 9000, 2);   // 21.000 of 20.000
    bet(bettor(), 2, 8000, 2);   // exactly what is left
    bet(bettor(), 3, 1000, 3);   // nothing left
    EXPECT_EQ(codes(bettor()), (std::vector<std::int32_t>{0, E::BET_NOT_ENOUGH_MONEY, 0,
                                                        E::BET_NOT_ENOUGH_MONEY}));

    clearEvents();
    Player& rich = login(kRich);
    ASSERT_TRUE(join(rich, table));
    // Door 5 goes from 60000 to exactly 100000 with half of the 80000, so reaching the maximum is
    // allowed and only passing it is refused.
    bet(rich, 0, 60000, 5);
    bet(rich, 1, 80000, 4, 5);  // 40.000 more on door 5 would make 100.000: fits
    bet(rich, 2, 2000, 5, 6);   // 1.000 more on door 5: too much
    // Fits only because the refused pair left nothing on door 6. Had its half of 1000 stayed
    // there, this bet would make 101000.
    bet(rich, 3, 100000, 6);
    EXPECT_EQ(codes(rich), (std::vector<std::int32_t>{0, 0, E::BET_MAXIMUM_REACHED, 0}));
}

TEST_F(Bets, ARepeatedIdInOneRoundIsRefused) {
    bet(bettor(), 5, 1000, 1);
    // The second bet has another door and is affordable, so the repeated id is the only ground for
    // refusing it.
    bet(bettor(), 5, 1000, 2);
    EXPECT_EQ(codes(bettor()), (std::vector<std::int32_t>{0, E::BET_INVALID}));
}

TEST_F(Bets, CancellingGivesTheWholeTableTheIdsAndFreesTheStakes) {
    // Together the two stakes use up the whole 20000, which the last step of this test depends on.
    bet(bettor(), 0, 15000, 1);
    bet(bettor(), 1, 5000, 3, 4);
    clearEvents();
    sendToTable(bettor(), P::CANCEL_BET);
    for (Player* player : {&bettor(), &neighbour()}) {
        auto replies = player->events.Replies(P::CANCEL_BET_RESPONSE);
        ASSERT_EQ(replies.size(), 1u);
        EXPECT_EQ(*replies[0]->GetInt(P::KEY_ERROR), 0);
        auto data = replies[0]->GetSFSObject(P::KEY_DATA);
        EXPECT_EQ(*data->GetUtfString(P::KEY_PLAYER_ID), std::to_string(kPoor.id));
        // One request cancels every bet the player has in the round, and one reply carries all
        // their ids.
        EXPECT_EQ(*data->GetIntArray(P::KEY_CANCELLED_BET_IDS), (std::vector<std::int32_t>{0, 1}));
    }
    clearEvents();
    // The full balance can be staked again only if both cancelled stakes, 15000 and 5000, were
    // released.
    bet(bettor(), 2, 20000, 6);
    EXPECT_EQ(codes(bettor()), std::vector<std::int32_t>{0});
}

TEST_F(Bets, CancellingAfterTheBettingIsRefusedToTheCancellerAlone) {
    // A bet is placed first so that the refusal can come from the closed betting and not from
    // having nothing to cancel.
    bet(bettor(), 0, 1000, 1);
    advanceToState(bettor(), S::BETTING_CLOSED);
    clearEvents();
    sendToTable(bettor(), P::CANCEL_BET);
    auto replies = bettor().events.Replies(P::CANCEL_BET_RESPONSE);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(*replies[0]->GetInt(P::KEY_ERROR), E::CANCEL_TOO_LATE);
    EXPECT_TRUE(neighbour().events.Replies(P::CANCEL_BET_RESPONSE).empty());
}

TEST_F(Bets, CancellingWithoutBetsIsRefusedWithItsCode) {
    // Betting is open and this player has placed nothing, so the missing bets are the only reason
    // to refuse.
    sendToTable(bettor(), P::CANCEL_BET);
    auto replies = bettor().events.Replies(P::CANCEL_BET_RESPONSE);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(*replies[0]->GetInt(P::KEY_ERROR), E::CANCEL_NOTHING_BET);
    EXPECT_EQ(*replies[0]->GetUtfString(P::KEY_MESSAGE),
              "Bạn chưa đặt cược, nên không thể hủy cược.");
    EXPECT_TRUE(neighbour().events.Replies(P::CANCEL_BET_RESPONSE).empty());
}

}  // namespace
