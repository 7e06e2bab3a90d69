// The round of a table as its clients see it: the phases on the zone's clock, what
// each room-variable update carries, the clock and bet replies of a table start.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TableFixture.h"
#include <boost/make_shared.hpp>

#include "sfs/LeaveRoomRequest.h"
#include "sfs/Room.h"
#include "sfs/SFSArray.h"
#include "sfs/SFSEvent.h"
#include "table/TableProtocol.h"

using sfs::SFSEvent;
namespace P = TableProtocol;
namespace S = TableProtocol::State;

namespace {

// One room-variable update as its client saw it at delivery.
struct Update {
    std::string room;
    // Names from the update's "changedVars"; the fields below hold the room's values even for
    // variables that this update did not change.
    std::vector<std::string> changed;
    // Stays -1 when the room has no integer state, so a missing state cannot be mistaken for state
    // 0.
    std::int32_t state = -1;
    double since = 0;
    std::vector<std::int32_t> roll;  // the room's "rollDice" at that moment

    bool changes(const char* name) const {
        return std::find(changed.begin(), changed.end(), name) != changed.end();
    }
};

// A null array gives an empty vector. An element that does not read as an int becomes -1 instead
// of being skipped, so the size and the positions still match the array.
std::vector<std::int32_t> ints(const boost::shared_ptr<sfs::SFSArray>& array) {
    std::vector<std::int32_t> out;
    for (std::size_t i = 0; array && i < array->Size(); ++i) {
        auto value = array->GetInt(i);
        out.push_back(value ? *value : -1);
    }
    return out;
}

class Rounds : public TableFixture {
protected:
    // Takes the player's single onEvent slot, replacing an earlier watcher, and keeps a reference
    // to the vector, which has to outlive the deliveries. The room's values are copied inside the
    // callback because the room object would show newer ones by the time a test looks.
    void watch(Player& player, std::vector<Update>& into) {
        player.events.onEvent = [&into](const sfs::testing::EventRecorder::Entry& entry) {
            if (entry.type != *SFSEvent::ROOM_VARIABLES_UPDATE) return;
            auto room = entry.params->Get<sfs::Room>("room");
            auto changed = entry.params->Get<std::vector<std::string>>("changedVars");
            Update update;
            update.room = room->Name();
            if (changed) update.changed = *changed;
            // Read whether or not the state changed, so a test that counts phases has to ask
            // changes() as well.
            if (auto v = room->GetVariable(P::RoomVar::MATCH_STATE.name); v && v->GetIntValue())
                update.state = *v->GetIntValue();
            if (auto v = room->GetVariable(P::RoomVar::LAST_TIME_UPDATE_STATE.name);
                v && v->GetDoubleValue())
                update.since = *v->GetDoubleValue();
            if (auto v = room->GetVariable(P::RoomVar::ROLL_DICE.name))
                update.roll = ints(v->GetSFSArrayValue());
            into.push_back(update);
        };
    }
};

TEST_F(Rounds, PhasesFollowEachOtherOnTheZoneClockWithTheirTimeInTheSameUpdate) {
    Player& player = login(kPlayer);
    const std::string table = tableOf(1000, sim::GameplaySettings::kThreeDice);
    ASSERT_TRUE(join(player, table));
    std::vector<Update> updates;
    watch(player, updates);
    advance(0);  // the tick that finds the table taken

    // advanceToState returns at once when the state already holds. The stop at WAIT_NEXT_ROUND in
    // between is what makes the second NEW_ROUND a new round and not the one already reached.
    advanceToState(player, S::NEW_ROUND);
    advanceToState(player, S::WAIT_NEXT_ROUND);
    advanceToState(player, S::NEW_ROUND);

    std::vector<std::int32_t> states;
    std::vector<double> times;
    for (const Update& u : updates) {
        // Updates of other rooms arrive here too, and an update of this table without the state is
        // no phase change.
        if (u.room != table || !u.changes(P::RoomVar::MATCH_STATE.name)) continue;
        EXPECT_TRUE(u.changes(P::RoomVar::LAST_TIME_UPDATE_STATE.name)) << u.state;
        states.push_back(u.state);
        times.push_back(u.since);
    }
    // Without a house there is no door sale.
    EXPECT_EQ(states, (std::vector<std::int32_t>{2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 2}));
    // Fatal, because the checks below index up to times[10].
    ASSERT_EQ(times.size(), 11u);
    EXPECT_DOUBLE_EQ(times[0], kStartMs + timings.firstRoundDelayMs);
    // times[3] belongs to state 5 and times[4] to state 6, so the difference is the length of the
    // betting phase. Likewise times[0] and times[10] are two successive starts of state 2, one
    // whole round apart less the skipped door sale.
    EXPECT_DOUBLE_EQ(times[4] - times[3], P::BETTING_PHASE_MS);
    EXPECT_DOUBLE_EQ(times[10] - times[0], timings.roundMs() - timings.phaseMs[S::DOOR_SALE]);
}

// Every logged-in client reads every room's variables, in the lobby as at the table.
TEST_F(Rounds, NothingAboutTheRollReachesAnyClientBeforeTheReveal) {
    Player& seated = login(kPlayer);
    Player& inLobby = login(kGuest);
    const std::string table = tableOf(1000, sim::GameplaySettings::kThreeDice);
    ASSERT_TRUE(join(seated, table));
    std::vector<Update> atTable;
    std::vector<Update> atLobby;
    watch(seated, atTable);
    watch(inLobby, atLobby);
    // Rolls are used up in the order they are queued: the first reveal shows 6 6 6, the second 2 2
    // 5.
    ASSERT_TRUE(zone->setNextRoll(table, {6, 6, 6}));
    ASSERT_TRUE(zone->setNextRoll(table, {2, 2, 5}));

    advanceToState(seated, S::NEW_ROUND);
    advanceToState(seated, S::WAIT_NEXT_ROUND);
    // A second round: the first roll stands until the next reveal.
    advanceToState(seated, S::NEW_ROUND);
    advanceToState(seated, S::WAIT_NEXT_ROUND);

    for (const auto* updates : {&atTable, &atLobby}) {
        int reveals = 0;
        // Empty until the first reveal, so a roll variable that already holds dice in the first
        // round fails the comparison below.
        std::vector<std::int32_t> expected;  // the roll as it may be known
        for (const Update& u : *updates) {
            if (u.room != table) continue;
            // The state alone is not enough: a later update during the reveal phase would still
            // read REVEAL without being the reveal itself.
            const bool reveal = u.changes(P::RoomVar::MATCH_STATE.name) && u.state == S::REVEAL;
            // The statistics give the roll away as much as the dice do, since the slot that grows
            // names the face. Both must therefore come in the same update as the reveal, neither
            // ahead of the other.
            if (u.changes(P::RoomVar::ROLL_DICE.name) ||
                u.changes(P::RoomVar::LAST_100_ROUND_RESULTS.name)) {
                EXPECT_TRUE(reveal) << "published with state " << u.state;
                EXPECT_TRUE(u.changes(P::RoomVar::ROLL_DICE.name));
                EXPECT_TRUE(u.changes(P::RoomVar::LAST_100_ROUND_RESULTS.name));
            }
            // Moved on before the comparison, so the revealing update itself must already carry
            // the new dice, while the updates before it in the second round must still show 6 6 6.
            if (reveal) {
                ++reveals;
                expected = reveals == 1 ? std::vector<std::int32_t>{6, 6, 6}
                                        : std::vector<std::int32_t>{2, 2, 5};
            }
            EXPECT_EQ(u.roll, expected) << "state " << u.state;
        }
        // Without this count the loop would also pass for a client that received no updates at
        // all.
        EXPECT_EQ(reveals, 2);
    }
}

TEST_F(Rounds, TheStatisticsSlotOfEachFaceCountsThatFace) {
    Player& player = login(kPlayer);
    const std::string table = tableOf(1000, sim::GameplaySettings::kThreeDice);
    ASSERT_TRUE(join(player, table));
    ASSERT_TRUE(zone->setNextRoll(table, {1, 1, 4}));
    ASSERT_TRUE(zone->setNextRoll(table, {6, 1, 5}));
    advanceToState(player, S::REVEAL);
    // Leaves the first reveal behind; asking for REVEAL twice in a row would stay in the same
    // round and count one roll.
    advanceToState(player, S::NEW_ROUND);
    advanceToState(player, S::REVEAL);

    auto counts = ints(player.client->LastJoinedRoom()
                           ->GetVariable(P::RoomVar::LAST_100_ROUND_RESULTS.name)
                           ->GetSFSArrayValue());
    ASSERT_EQ(counts.size(), 6u);
    // Face 1 came up three times, 4, 5 and 6 once each, 2 and 3 never.
    const std::int32_t byFace[7] = {0, 3, 0, 0, 1, 1, 1};
    for (std::int32_t face = 1; face <= 6; ++face)
        EXPECT_EQ(counts[P::last100ElementOfFace(face)], byFace[face]) << face;
}

TEST_F(Rounds, AOneDieTableRollsOneFace) {
    Player& player = login(kPlayer);
    const std::string table = tableOf(1000, sim::GameplaySettings::kOneDie);
    ASSERT_TRUE(join(player, table));
    // Three dice do not fit this table, so the roll is refused. The reveal of 4 below also shows
    // that the refused roll was not queued ahead of the valid one.
    EXPECT_FALSE(zone->setNextRoll(table, {1, 2, 3}));
    ASSERT_TRUE(zone->setNextRoll(table, {4}));
    advanceToState(player, S::REVEAL);
    auto roll = player.client->LastJoinedRoom()->GetVariable(P::RoomVar::ROLL_DICE.name);
    ASSERT_TRUE(roll);
    EXPECT_EQ(ints(roll->GetSFSArrayValue()), std::vector<std::int32_t>{4});
}

TEST_F(Rounds, AnEmptyTableFinishesItsRoundAndThenStandsStill) {
    Player& player = login(kPlayer);
    // Stays in the lobby for the whole test; its client still receives the table's variables after
    // the only player has gone.
    Player& watcher = login(kGuest);
    const std::string table = tableOf(1000, sim::GameplaySettings::kThreeDice);
    ASSERT_TRUE(join(player, table));
    advanceToState(player, S::BETTING);
    player.client->Send(boost::make_shared<sfs::LeaveRoomRequest>(player.client->LastJoinedRoom()));
    settle();

    std::vector<Update> updates;
    watch(watcher, updates);
    // advanceToState needs a player whose client is in the room, and here nobody is left. Ten
    // fixed steps of 10 seconds cover the rest of the round and leave time in which a new one
    // would show.
    for (int i = 0; i < 10; ++i) advance(10000);
    std::vector<std::int32_t> states;
    for (const Update& u : updates) {
        if (u.room == table && u.changes(P::RoomVar::MATCH_STATE.name)) states.push_back(u.state);
    }
    // The round in progress runs on from betting to its end, then the state becomes 0. A 2 after
    // it would mean that a round started for nobody.
    EXPECT_EQ(states, (std::vector<std::int32_t>{6, 8, 9, 10, 11, 12, 0}));
}

TEST_F(Rounds, ATableStartLearnsTheServerClockAndTheBetsOfTheRound) {
    Player& first = login(kPlayer);
    Player& second = login(kGuest);
    const std::string table = tableOf(1000, sim::GameplaySettings::kThreeDice);
    ASSERT_TRUE(join(first, table));
    advanceToState(first, S::BETTING);
    bet(first, 0, 1000, 2);
    bet(first, 1, 4000, 3, 5);
    ASSERT_TRUE(join(second, table));
    // Drops what the join and the earlier bets brought, so the replies counted below answer this
    // player's own requests.
    second.events.Clear();

    sendToTable(second, P::SYNC_TIMESTAMP);
    auto clock = second.events.Replies(P::TIMESTAMP);
    ASSERT_EQ(clock.size(), 1u);
    auto data = clock[0]->GetSFSObject(P::KEY_DATA);
    ASSERT_TRUE(data && data->GetLong(P::KEY_TIMESTAMP));
    // Exact equality holds because the clock moves only through advance(), which is not called
    // between the request and this line.
    EXPECT_EQ(*data->GetLong(P::KEY_TIMESTAMP), static_cast<std::int64_t>(nowMs()));
    EXPECT_EQ(data->GetDataType(P::KEY_TIME_ZONE_OFFSET), sfs::SFSDataType::INT);

    sendToTable(second, P::SYNC_BETS);
    auto sync = second.events.Replies(P::SYNC_BETS_RESPONSE);
    ASSERT_EQ(sync.size(), 1u);
    auto bets = sync[0]->GetSFSObject(P::KEY_DATA)->GetSFSObject(P::KEY_BETS);
    ASSERT_TRUE(bets);
    // Bets are keyed by the user id as text. The second player has not bet and so has no key, not
    // an empty list.
    EXPECT_EQ(bets->GetKeys(), std::vector<std::string>{std::to_string(kPlayer.id)});
    auto list = bets->GetSFSArray(std::to_string(kPlayer.id));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->Size(), 2u);
    // Element 1 is the second bet sent, the pair on 3 and 5 for 4000. Its bet id, checked last, is
    // the 1 the sender chose.
    auto pair = list->GetSFSObject(1);
    EXPECT_EQ(*pair->GetInt(P::KEY_AMOUNT), 4000);
    EXPECT_EQ(*pair->GetInt(P::KEY_SYNC_POS), 3);
    EXPECT_EQ(*pair->GetInt(P::KEY_SYNC_POS2), 5);
    ASSERT_TRUE(pair->GetInt(P::KEY_BET_ID));
    EXPECT_EQ(*pair->GetInt(P::KEY_BET_ID), 1);
}

}  // namespace
