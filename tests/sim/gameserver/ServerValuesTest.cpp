// What the zone keeps to itself: the money, the names and the table a user sits at.
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>
#include <string>
#include <vector>

#include "TableFixture.h"
#include "gameserver/LobbyCommands.h"
#include "sfs/SFSEvent.h"
#include "sfs/SetUserVariablesRequest.h"
#include "sfs/User.h"
#include "sfs/UserVariable.h"
#include "table/TableProtocol.h"

using sfs::SFSEvent;
using sfs::UserVariable;
namespace P = TableProtocol;
namespace S = TableProtocol::State;

namespace {

class ServerValues : public TableFixture {};

TEST_F(ServerValues, MoneyAndNamesSetByAClientAreSetBackAndNoRoomMateSeesTheForgery) {
    Player& forger = login(kPoor);
    Player& mate = login(kGuest);
    const std::string table = tableOf(1000, sim::GameplaySettings::kThreeDice);
    ASSERT_TRUE(join(forger, table));
    ASSERT_TRUE(join(mate, table));
    const std::string forgerName = std::to_string(kPoor.id);
    // Every balance the mate's client held at an update of the forger, in order, so a wrong value
    // that is corrected a moment later is still caught.
    std::vector<double> seenByMate;
    mate.events.onEvent = [&](const sfs::testing::EventRecorder::Entry& entry) {
        if (entry.type != *SFSEvent::USER_VARIABLES_UPDATE) return;
        auto user = entry.params->Get<sfs::User>("user");
        // Updates of other users, the mate's own among them, are not counted.
        if (!user || user->Name() != forgerName) return;
        seenByMate.push_back(*user->GetVariable(P::UserVar::BALANCE.name)->GetDoubleValue());
    };
    forger.events.Clear();

    // Four of these variables belong to the zone and the avatar to the client, all in one request:
    // the zone has to sort them one by one and may neither accept nor refuse the lot.
    forger.client->Send(boost::make_shared<sfs::SetUserVariablesRequest>(
        std::vector<boost::shared_ptr<UserVariable>>{
            boost::make_shared<UserVariable>(P::UserVar::BALANCE.name, 999999999.0),
            boost::make_shared<UserVariable>(P::UserVar::VIP_USER_LEVEL.name, 9),
            boost::make_shared<UserVariable>(P::UserVar::DISPLAY_NAME.name, "Nhà Giàu"),
            boost::make_shared<UserVariable>(P::UserVar::USER_NAME.name, "daigia"),
            boost::make_shared<UserVariable>(P::UserVar::AVATAR.name, "http://127.0.0.1/a.png")}));
    settle();

    // The forger hears its own variables set, to the zone's values.
    EXPECT_FALSE(forger.events.Of(SFSEvent::USER_VARIABLES_UPDATE).empty());
    // The client's own copy must be corrected as well, not just what the others see.
    auto self = forger.client->MySelf();
    EXPECT_DOUBLE_EQ(*self->GetVariable(P::UserVar::BALANCE.name)->GetDoubleValue(), 20000.0);
    EXPECT_EQ(*self->GetVariable(P::UserVar::VIP_USER_LEVEL.name)->GetIntValue(), 0);
    EXPECT_EQ(*self->GetVariable(P::UserVar::DISPLAY_NAME.name)->GetStringValue(), "Nghèo");
    EXPECT_EQ(*self->GetVariable(P::UserVar::USER_NAME.name)->GetStringValue(), "ngheo");
    // The avatar is the one value of the five that stands as sent.
    EXPECT_EQ(*self->GetVariable(P::UserVar::AVATAR.name)->GetStringValue(),
              "http://127.0.0.1/a.png");
    // Exactly one update with the real balance. Had the forged value gone out first, the list
    // would hold 999999999 followed by 20000.
    EXPECT_EQ(seenByMate, std::vector<double>{20000.0});

    // Nor can the forged balance be bet.
    advanceToState(forger, S::BETTING);
    forger.events.Clear();
    // 30000 lies between the real balance of 20000 and the forged one, so only a check against the
    // zone's own figure refuses it.
    bet(forger, 0, 30000, 1);
    auto replies = forger.events.Replies(P::BET_RESPONSE);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(*replies[0]->GetInt(P::KEY_ERROR), P::Error::BET_NOT_ENOUGH_MONEY);
}

TEST_F(ServerValues, JoiningAnotherTableLeavesTheFirstWhereTheBetsStand) {
    Player& mover = login(kPlayer);
    Player& stayer = login(kGuest);
    const std::string first = tableOf(1000, sim::GameplaySettings::kThreeDice);
    const std::string second = tableOf(5000, sim::GameplaySettings::kThreeDice);
    ASSERT_TRUE(join(mover, first));
    ASSERT_TRUE(join(stayer, first));
    // No die shows 1, so the bet on door 1 is sure to lose.
    ASSERT_TRUE(zone->setNextRoll(first, {2, 3, 4}));
    advanceToState(stayer, S::BETTING);
    bet(mover, 0, 50000, 1);
    // Leaves only the exit caused by the mover's second join to be counted.
    stayer.events.Clear();

    ASSERT_TRUE(join(mover, second));

    auto exits = stayer.events.Of(SFSEvent::USER_EXIT_ROOM);
    ASSERT_EQ(exits.size(), 1u);
    EXPECT_EQ(exits[0].params->Get<sfs::User>("user")->Name(), std::to_string(kPlayer.id));
    // Joining replaces the table instead of adding one: the client is in the second room only,
    // with no leave request sent.
    ASSERT_EQ(mover.client->JoinedRooms().size(), 1u);
    EXPECT_EQ(mover.client->JoinedRooms()[0]->Name(), second);

    // The bet on door 1 lost with the round the mover left.
    advanceToState(stayer, S::WAIT_NEXT_ROUND);
    // 1500000 less the stake of 50000. The zone's account and the variable on the mover's client
    // must agree, although the mover was elsewhere when the round was settled.
    EXPECT_EQ(zone->coinsOf(kPlayer.id), 1500000 - 50000);
    EXPECT_DOUBLE_EQ(*mover.client->MySelf()->GetVariable(P::UserVar::BALANCE.name)
                          ->GetDoubleValue(),
                     1450000.0);
}

TEST_F(ServerValues, JoiningTheTableTheUserSitsAtIsOneRefusal) {
    Player& player = login(kPlayer);
    const std::string table = tableOf(1000, sim::GameplaySettings::kThreeDice);
    ASSERT_TRUE(join(player, table));
    player.events.Clear();

    // True in spite of the refusal: join() only compares the name of the room joined last, and
    // that is still this table. The reply below is what tells the two apart.
    EXPECT_TRUE(join(player, table));

    auto replies = player.events.Replies("join_response");
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(*replies[0]->GetInt("error"), sim::LobbyCommands::kAlreadyAtTable);
    // The refusal comes as the one reply alone; a join, a join error or an exit next to it would
    // make the client act twice.
    EXPECT_TRUE(player.events.Of(SFSEvent::ROOM_JOIN).empty());
    EXPECT_TRUE(player.events.Of(SFSEvent::ROOM_JOIN_ERROR).empty());
    EXPECT_TRUE(player.events.Of(SFSEvent::USER_EXIT_ROOM).empty());
    EXPECT_EQ(player.client->JoinedRooms().size(), 1u);
}

TEST_F(ServerValues, TableResultsOutliveALogout) {
    Player& player = login(kPlayer);
    const std::string table = tableOf(1000, sim::GameplaySettings::kThreeDice);
    ASSERT_TRUE(join(player, table));
    // A single 1 pays the stake once, so 10000 on door 1 turns 1500000 into 1510000.
    ASSERT_TRUE(zone->setNextRoll(table, {1, 5, 6}));
    advanceToState(player, S::BETTING);
    bet(player, 0, 10000, 1);
    // The round is over before the second login, so the balance read there already includes the
    // win.
    advanceToState(player, S::WAIT_NEXT_ROUND);

    // The new session builds its variables afresh, so the win shows only if the zone kept it
    // outside the old session.
    Player& again = login(kPlayer);  // the older session is logged out
    EXPECT_DOUBLE_EQ(*again.client->MySelf()->GetVariable(P::UserVar::BALANCE.name)
                          ->GetDoubleValue(),
                     1510000.0);
}

}  // namespace
