// Settlement: "money_gain" between the reveal and the settlement phase, the balance
// just before the result phase, and payouts by the configuration's multipliers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TableFixture.h"
#include "gameserver/BetRules.h"
#include "sfs/SFSEvent.h"
#include "table/TableProtocol.h"

using sfs::SFSEvent;
namespace P = TableProtocol;
namespace S = TableProtocol::State;

namespace {

// Plays rounds with scripted dice and checks the gain announced, the order of the messages around
// settlement, and the balance afterwards. Each PayoutCase sets the table's mode, the dice, the
// bets and the expected net gain; the parameterised test runs it on a zone restarted with
// payingSettings. The roll has to be scripted before the round reaches betting. Two further tests
// cover the split of an odd pair and a table with a winner and a loser under the default
// multipliers.
struct PlacedBet {
    std::int32_t amount;
    std::int32_t pos1;
    std::int32_t pos2;
};

struct PayoutCase {
    // Used as the test's name suffix, so it has to be unique in the list and made of letters,
    // digits and underscores.
    const char* what;
    std::int32_t mode;
    std::vector<std::int32_t> dice;
    std::vector<PlacedBet> bets;
    // Net change of the player's coins over all bets of the round, with lost stakes counted as
    // negative.
    std::int32_t gain;
};

// Multipliers no default has, so a payout can only come from them: three dice win
// 1.5, 2.5 or 4 per coin on one, two or three matching dice; one die wins 3 per coin
// on its face, and a row pays 1.9 times the stake, stake included.
sim::GameplaySettings payingSettings() {
    sim::GameplaySettings settings = sim::GameplaySettings::defaults();
    // The index is the number of dice that match the door: 10000 on door 4 with dice 4, 1, 4 has
    // two matches and gains 10000 * 2.5 = 25000.
    settings.threeDiceWinnings = {0.0f, 1.5f, 2.5f, 4.0f};
    // Index 0 is for a face, index 1 for a row. As the row's figure includes the stake, 10000 on a
    // winning row gains 19000 - 10000 = 9000.
    settings.oneDieWinnings = {3.0f, 1.9f};
    return settings;
}

class Payouts : public TableFixture, public ::testing::WithParamInterface<PayoutCase> {};

TEST_P(Payouts, FollowTheMultipliersOfTheConfiguration) {
    const PayoutCase& c = GetParam();
    restartTables(payingSettings());
    Player& player = login(kPlayer);  // 1.500.000 coins
    const std::string table = tableOf(1000, c.mode);
    ASSERT_TRUE(join(player, table));
    ASSERT_TRUE(zone->setNextRoll(table, c.dice));
    advanceToState(player, S::BETTING);
    std::int32_t id = 0;
    for (const PlacedBet& b : c.bets) bet(player, id++, b.amount, b.pos1, b.pos2);
    // The count comes first; with no replies the loop below would pass without checking a single
    // bet.
    ASSERT_EQ(player.events.Replies(P::BET_RESPONSE).size(), c.bets.size());
    for (const auto& reply : player.events.Replies(P::BET_RESPONSE))
        ASSERT_EQ(*reply->GetInt(P::KEY_ERROR), 0);

    advanceToState(player, S::REVEAL);
    // In order: the gain, the settlement phase, the balance, the result phase.
    std::vector<std::string> seen;
    // Stays -1 if no gain arrives, and is set to -1 if the message lacks this player. No case
    // expects -1, so both show up as a failure.
    std::int32_t gain = -1;
    // Installed once the reveal is reached, so updates from betting and earlier phases stay out of
    // the recorded order.
    player.events.onEvent = [&](const sfs::testing::EventRecorder::Entry& entry) {
        if (entry.type == *SFSEvent::EXTENSION_RESPONSE &&
            *entry.params->Get<std::string>("cmd") == P::MONEY_GAIN) {
            auto data = entry.params->Get<sfs::SFSObject>("params")->GetSFSObject(P::KEY_DATA);
            auto mine = data->GetInt(std::to_string(kPlayer.id));
            gain = mine ? *mine : -1;
            seen.push_back("gain");
        } else if (entry.type == *SFSEvent::USER_VARIABLES_UPDATE) {
            seen.push_back("balance");
        } else if (entry.type == *SFSEvent::ROOM_VARIABLES_UPDATE) {
            // The state is read while the event is being delivered, which ties each entry to the
            // phase it announced.
            seen.push_back("state " + std::to_string(matchState(player)));
        }
    };
    advanceToState(player, S::RESULT_SHOWN);
    // The handler holds references to locals of this test, while the player belongs to the fixture
    // and outlives them.
    player.events.onEvent = nullptr;

    EXPECT_EQ(seen, (std::vector<std::string>{"gain", "state 10", "balance", "state 11"}));
    EXPECT_EQ(gain, c.gain);
    EXPECT_DOUBLE_EQ(balanceOf(player, std::to_string(kPlayer.id)), 1500000.0 + c.gain);
    // The zone's own record must agree with the balance shown to the client.
    EXPECT_EQ(zone->coinsOf(kPlayer.id), 1500000 + c.gain);
}

constexpr std::int32_t kThree = sim::GameplaySettings::kThreeDice;
constexpr std::int32_t kOne = sim::GameplaySettings::kOneDie;

// A pair is split evenly and each half is settled on its own door. For "a_pair_with_both_doors",
// 20000 becomes 10000 on door 1 with one match, giving 15000, and 10000 on door 2 with two
// matches, giving 25000. In "bets_add_up" the sum is 21500. In "a_face_and_its_row" a 5 wins on
// its face and on row 8 but loses on row 7, which comes to 29000.
INSTANTIATE_TEST_SUITE_P(
    Rolls, Payouts,
    ::testing::Values(
        PayoutCase{"one_matching_die", kThree, {1, 2, 3}, {{10000, 1, 0}}, 15000},
        PayoutCase{"two_matching_dice", kThree, {4, 1, 4}, {{10000, 4, 0}}, 25000},
        PayoutCase{"three_matching_dice", kThree, {6, 6, 6}, {{10000, 6, 0}}, 40000},
        PayoutCase{"no_matching_die", kThree, {2, 3, 4}, {{10000, 1, 0}}, -10000},
        PayoutCase{"a_pair_with_both_doors", kThree, {1, 2, 2}, {{20000, 1, 2}}, 15000 + 25000},
        PayoutCase{"a_pair_with_one_door", kThree, {1, 3, 3}, {{20000, 1, 2}}, 15000 - 10000},
        PayoutCase{"a_pair_with_no_door", kThree, {4, 5, 6}, {{20000, 1, 2}}, -20000},
        PayoutCase{"bets_add_up", kThree, {5, 5, 2}, {{10000, 5, 0}, {4000, 3, 0}, {2000, 1, 2}},
                   25000 - 4000 - 1000 + 1500},
        PayoutCase{"a_face", kOne, {5}, {{10000, 5, 0}}, 30000},
        PayoutCase{"another_face", kOne, {5}, {{10000, 4, 0}}, -10000},
        PayoutCase{"the_top_row", kOne, {2}, {{10000, 7, 0}}, 9000},
        PayoutCase{"the_bottom_row", kOne, {6}, {{10000, 8, 0}}, 9000},
        PayoutCase{"the_wrong_row", kOne, {3}, {{10000, 8, 0}}, -10000},
        PayoutCase{"a_face_and_its_row", kOne, {5}, {{10000, 5, 0}, {10000, 8, 0}, {10000, 7, 0}},
                   30000 + 9000 - 10000}),
    [](const ::testing::TestParamInfo<PayoutCase>& info) { return info.param.what; });

TEST(PayoutOddPair, TheOddCoinOfAPairGoesWithTheSecondDoor) {
    const sim::GameplaySettings settings = payingSettings();
    // 1.001 on doors 1 and 2: 500 on door 1 loses, 501 on door 2 wins 1.5 per coin.
    EXPECT_EQ(sim::BetRules::gain({0, 1001, 1, 2}, {2, 3, 4}, kThree, settings), -500 + 751);
}

TEST_F(TableFixture, AWinnerAndALoserAtOneTableEachGetTheirOwnGain) {
    Player& winner = login(kPlayer);
    Player& loser = login(kGuest);
    const std::string table = tableOf(1000, kThree);
    ASSERT_TRUE(join(winner, table));
    ASSERT_TRUE(join(loser, table));
    ASSERT_TRUE(zone->setNextRoll(table, {3, 3, 1}));
    advanceToState(winner, S::BETTING);
    bet(winner, 0, 5000, 3);
    bet(loser, 0, 7000, 6);
    advanceToState(winner, S::SETTLEMENT);

    // Both clients get one message that carries both users' gains, so either can show the other's
    // result.
    for (Player* player : {&winner, &loser}) {
        auto gains = player->events.Replies(P::MONEY_GAIN);
        ASSERT_EQ(gains.size(), 1u);
        auto data = gains[0]->GetSFSObject(P::KEY_DATA);
        EXPECT_EQ(*data->GetInt(std::to_string(kPlayer.id)), 10000);  // default: 2 per coin
        EXPECT_EQ(*data->GetInt(std::to_string(kGuest.id)), -7000);
    }
    // Balances change after the settlement phase begins, so the round has to move on before they
    // are read.
    advanceToState(winner, S::RESULT_SHOWN);
    // Each sees both balances, as the seats show them.
    EXPECT_DOUBLE_EQ(balanceOf(loser, std::to_string(kPlayer.id)), 1510000.0);
    EXPECT_DOUBLE_EQ(balanceOf(winner, std::to_string(kGuest.id)), 1493000.0);
}

}  // namespace
