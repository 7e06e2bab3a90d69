// "getUserPlayHistory": the rounds the user really played, newest first, with the bets per
// door, the dice and the result that "money_gain" announced.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TableFixture.h"
#include "gameserver/PlayHistory.h"
#include "sfs/SFSArray.h"
#include "table/TableProtocol.h"
#include "table/popups/PlayHistoryProtocol.h"

using sfs::SFSDataType;
namespace H = PlayHistoryProtocol;
namespace P = TableProtocol;
namespace S = TableProtocol::State;

namespace {

// Plays scripted rounds and reads them back through the history request. playRound drives one
// round from the scripted dice to the wait for the next round and returns the gain that was
// announced, which the test then compares with the recorded result. ask fetches the list for one
// player and returns null when the reply is missing or carries no data. The last test exercises
// the PlayHistory store directly, without a zone.
class PlayHistoryTest : public TableFixture {
protected:
    boost::shared_ptr<sfs::SFSArray> ask(Player& player) {
        player.events.Clear();
        send(player, P::GET_USER_PLAY_HISTORY);
        settle();
        const auto replies = player.events.Replies(P::GET_USER_PLAY_HISTORY_RESPONSE);
        EXPECT_EQ(replies.size(), 1u);
        // The checks above do not stop the function, so a missing reply has to leave here before
        // it is indexed.
        if (replies.size() != 1u) return nullptr;
        EXPECT_EQ(*replies[0]->GetInt(P::KEY_ERROR), H::ERROR_NONE);
        auto data = replies[0]->GetSFSObject(P::KEY_DATA);
        return data ? data->GetSFSArray(H::KEY_HISTORIES) : nullptr;
    }

    // Plays one round at the player's table with these bets and returns the player's gain.
    std::int32_t playRound(Player& player, const std::string& table,
                           const std::vector<std::int32_t>& dice,
                           const std::vector<std::vector<std::int32_t>>& bets) {
        // The dice are set before betting begins so that they apply to this round.
        EXPECT_TRUE(zone->setNextRoll(table, dice));
        advanceToState(player, S::BETTING);
        std::int32_t id = 0;
        // A bet is {amount, door} or {amount, door, second door}; a missing second door is passed
        // as 0.
        for (const auto& b : bets) bet(player, ++id, b[0], b[1], b.size() > 2 ? b[2] : 0);
        advanceToState(player, S::SETTLEMENT);
        const auto gains = player.events.Replies(P::MONEY_GAIN);
        EXPECT_FALSE(gains.empty());
        // Events pile up over several rounds when nothing clears them, so the last gain is the one
        // that belongs to this round.
        auto gain = gains.empty() ? nullptr
                                  : gains.back()->GetSFSObject(P::KEY_DATA)->GetInt(
                                        std::to_string(kPlayer.id));
        // Finishing the round here lets a following playRound advance to a new betting phase.
        advanceToState(player, S::WAIT_NEXT_ROUND);
        // A player without an entry yields 0, the same as a round that broke even, so callers who
        // need a real result must check for that.
        return gain ? *gain : 0;
    }

    static std::int64_t longOf(const sfs::SFSObject& record, const char* key) {
        // The type is checked apart from the value, since a number sent as INT would be a
        // different field on the wire. A missing value reads as -1.
        EXPECT_EQ(record.GetDataType(key), SFSDataType::LONG) << key;
        auto value = record.GetLong(key);
        return value ? *value : -1;
    }
};

TEST_F(PlayHistoryTest, ARoundOfThreeDiceIsRecordedAsPlayed) {
    Player& player = login(kPlayer);
    Player& watcher = login(kGuest);
    const std::string table = tableOf(1000, 0);
    ASSERT_TRUE(join(player, table));
    ASSERT_TRUE(join(watcher, table));
    // A pair of 3001 counts 1500 on door 3 and 1501 on door 4.
    const std::int32_t gain = playRound(player, table, {1, 1, 2}, {{10000, 1}, {3001, 3, 4}, {2000, 1}});

    // Two dice show 1, so door 1 gains 12000 * 2 = 24000 at the default multiplier. Doors 3 and 4
    // lose 1500 and 1501, which makes the expected result 20999.
    auto histories = ask(player);
    ASSERT_TRUE(histories);
    ASSERT_EQ(histories->Size(), 1u);
    const sfs::SFSObject& round = *histories->GetSFSObject(0);
    EXPECT_GT(longOf(round, H::KEY_DATE_CREATED), static_cast<std::int64_t>(kStartMs));
    EXPECT_EQ(*round.GetInt(H::KEY_DICE[0]), 1);
    EXPECT_EQ(*round.GetInt(H::KEY_DICE[1]), 1);
    EXPECT_EQ(*round.GetInt(H::KEY_DICE[2]), 2);
    // Index 0 is door 1. Its two separate bets of 10000 and 2000 are recorded as one sum.
    const std::int64_t bets[H::DOOR_COUNT] = {12000, 0, 1500, 1501, 0, 0, 0, 0};
    for (int door = 0; door < H::DOOR_COUNT; ++door) {
        EXPECT_EQ(longOf(round, H::KEY_DOOR_BETS[door]), bets[door]) << H::KEY_DOOR_BETS[door];
        EXPECT_EQ(longOf(round, H::KEY_DOOR_HOUSE_AMOUNTS[door]), 0);
    }
    EXPECT_EQ(longOf(round, H::KEY_PLAY_RESULT), gain);
    // Guards the comparison above, which would also hold if both the announced gain and the record
    // were 0.
    EXPECT_NE(gain, 0);
    EXPECT_EQ(longOf(round, H::KEY_HOUSE_RESULT), 0);

    // Who only watched played nothing.
    auto watched = ask(watcher);
    ASSERT_TRUE(watched);
    EXPECT_EQ(watched->Size(), 0u);
}

TEST_F(PlayHistoryTest, OneDieRoundsComeNewestFirstWithTheRows) {
    Player& player = login(kPlayer);
    const std::string table = tableOf(1000, 1);
    ASSERT_TRUE(join(player, table));
    playRound(player, table, {2}, {{1000, 2}});
    // The bottom row is bet first but the checks read the rows by key, so the order of the bets
    // must not matter.
    playRound(player, table, {5}, {{2000, P::DOOR_BOTTOM_ROW}, {1000, P::DOOR_TOP_ROW}});

    auto histories = ask(player);
    ASSERT_TRUE(histories);
    ASSERT_EQ(histories->Size(), 2u);
    const sfs::SFSObject& newest = *histories->GetSFSObject(0);
    EXPECT_EQ(*newest.GetInt(H::KEY_DICE[0]), 5);
    // One die is rolled, and the two unused dice are sent as 0.
    EXPECT_EQ(*newest.GetInt(H::KEY_DICE[1]), 0);
    EXPECT_EQ(*newest.GetInt(H::KEY_DICE[2]), 0);
    EXPECT_EQ(longOf(newest, "top"), 1000);
    EXPECT_EQ(longOf(newest, "bot"), 2000);
    const sfs::SFSObject& older = *histories->GetSFSObject(1);
    EXPECT_EQ(*older.GetInt(H::KEY_DICE[0]), 2);
    // This key holds the 1000 that the first round put on door 2.
    EXPECT_EQ(longOf(older, "bau"), 1000);
    EXPECT_LT(longOf(older, H::KEY_DATE_CREATED), longOf(newest, H::KEY_DATE_CREATED));
}

TEST(PlayHistoryStore, KeepsTheNewestRoundsOfEachUser) {
    sim::PlayHistory history;
    // Dates run from 0 to kKept + 4, five rounds more than are kept. The rounds dated 0 to 4 must
    // fall out, leaving kKept + 4 in front and 5 at the back.
    for (std::size_t i = 0; i < sim::PlayHistory::kKept + 5; ++i) {
        sim::PlayHistory::Round round;
        round.dateMs = static_cast<double>(i);
        history.add(7, round);
    }
    const auto kept = history.of(7);
    ASSERT_EQ(kept.size(), sim::PlayHistory::kKept);
    EXPECT_EQ(kept.front().dateMs, static_cast<double>(sim::PlayHistory::kKept + 4));
    EXPECT_EQ(kept.back().dateMs, 5.0);
    // A user without rounds gets an empty list.
    EXPECT_TRUE(history.of(8).empty());
}

}  // namespace
