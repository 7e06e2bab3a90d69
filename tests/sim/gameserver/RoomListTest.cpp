// The tables of group "games" as the lobby's room list reads them, and the scripting
// that changes them.
#include <gtest/gtest.h>

#include <algorithm>
#include <boost/make_shared.hpp>
#include <map>
#include <set>
#include <utility>

#include "ZoneFixture.h"
#include "sfs/SFSEvent.h"

using sfs::SFSEvent;
using sfs::VariableType;

namespace {

// Compares the tables that a logged-in client sees in group "games" with the zone's settings, then
// changes them through the zone's scripting calls. The seeding test walks the client's room list,
// checks each table's variables against the limits for its type and mode, and counts tables per
// pair. The other tests set room variables from outside and book a seat for a user's next login,
// and check what reaches the client.
class RoomList : public ZoneFixture {};

// A variable that is missing or not an int reads as -1, so a comparison fails cleanly instead of
// dereferencing null.
std::int32_t IntOf(const sfs::Room& room, const char* name) {
    auto variable = room.GetVariable(name);
    return variable && variable->GetIntValue() ? *variable->GetIntValue() : -1;
}

TEST_F(RoomList, SeedsTablesOfEveryTypeAndModeWithTheVariablesTheLobbyReads) {
    Player& player = login(kPlayer);
    const auto rooms = player.client->GetRoomListFromGroup("games");
    const auto& settings = zone->settings();
    // Default options stand in for those the fixture's zone was started with, so this test relies
    // on the fixture keeping the default table counts.
    const sim::GameServerSimulator::Options defaults;
    // Each entry in the settings is one table type of that mode, so the total is types times
    // tables per type, summed over both modes.
    ASSERT_EQ(rooms.size(), settings.threeDice.size() * defaults.threeDiceRoomsPerType +
                                settings.oneDie.size() * defaults.oneDieRoomsPerType);

    std::map<std::pair<std::int32_t, std::int32_t>, int> perTypeAndMode;
    std::set<std::string> names;
    for (const auto& room : rooms) {
        SCOPED_TRACE(room->Name());
        // insert reports false in second when the name is already in the set. Names have to be
        // unique because joins and scripting address a table by name.
        EXPECT_TRUE(names.insert(room->Name()).second) << "room names must be unique";
        EXPECT_TRUE(room->IsGame());
        EXPECT_EQ(room->MaxUsers(), 30);
        EXPECT_EQ(room->UserCount(), 0);
        struct Expected {
            const char* name;
            VariableType type;
        };
        for (const Expected& e :
             {Expected{"roomType", VariableType::INT}, Expected{"roomMode", VariableType::INT},
              Expected{"minBalanceOfJoin", VariableType::INT},
              Expected{"minBet", VariableType::INT}, Expected{"maxBet", VariableType::INT},
              Expected{"dealerDisplayName", VariableType::STRING},
              Expected{"dealerBalance", VariableType::DOUBLE},
              Expected{"dealerAvatar", VariableType::STRING}}) {
            auto variable = room->GetVariable(e.name);
            ASSERT_TRUE(variable) << e.name;
            EXPECT_EQ(variable->Type(), e.type) << e.name;
        }
        // A freshly seeded table has no dealer; the variable still exists, with empty text.
        EXPECT_EQ(*room->GetVariable("dealerDisplayName")->GetStringValue(), "");

        const std::int32_t type = IntOf(*room, "roomType");
        const std::int32_t mode = IntOf(*room, "roomMode");
        const sim::RoomLimits* limits = settings.limits(type, mode);
        // A table whose type and mode pair is not in the settings ends the test here, before its
        // limits are dereferenced.
        ASSERT_NE(limits, nullptr) << type << "/" << mode;
        EXPECT_EQ(IntOf(*room, "minBalanceOfJoin"), limits->minBalanceOfJoin);
        EXPECT_EQ(IntOf(*room, "minBet"), limits->minBet);
        EXPECT_EQ(IntOf(*room, "maxBet"), limits->maxBet);
        // A pair seen for the first time starts at 0, so this ends as the number of tables for
        // each type and mode.
        ++perTypeAndMode[{type, mode}];
    }
    for (const auto& [key, count] : perTypeAndMode) {
        const int seeded = key.second == sim::GameplaySettings::kThreeDice
                               ? defaults.threeDiceRoomsPerType
                               : defaults.oneDieRoomsPerType;
        // The total above could still match if one type had a table too many and another one too
        // few; counting per pair rules that out.
        EXPECT_EQ(count, seeded) << key.first << "/" << key.second;
        // More than the limit would leave the lobby's counts and create tiles wrong.
        EXPECT_LE(count, settings.limits(key.first, key.second)->maxInstance);
    }
}

TEST_F(RoomList, ScriptedRoomVariablesReachTheLobby) {
    Player& player = login(kPlayer);
    const std::string table = tableOf(5000, 1);
    ASSERT_TRUE(zone->setRoomVariables(
        table, {boost::make_shared<sfs::RoomVariable>("dealerDisplayName", "Nhà Cái"),
                boost::make_shared<sfs::RoomVariable>("dealerBalance", 1234567.9),
                boost::make_shared<sfs::RoomVariable>("dealerAvatar", "http://a/b.jpg")}));
    settle();

    // Three variables set in one call reach the client as a single update.
    EXPECT_EQ(player.events.Of(SFSEvent::ROOM_VARIABLES_UPDATE).size(), 1u);
    auto room = player.client->GetRoomByName(table);
    ASSERT_TRUE(room);
    EXPECT_EQ(*room->GetVariable("dealerDisplayName")->GetStringValue(), "Nhà Cái");
    // The fraction has to survive, which it would not if the balance were sent as a whole number.
    EXPECT_EQ(*room->GetVariable("dealerBalance")->GetDoubleValue(), 1234567.9);
    EXPECT_EQ(*room->GetVariable("dealerAvatar")->GetStringValue(), "http://a/b.jpg");
    // Variables that were not named in the call keep their values.
    EXPECT_EQ(IntOf(*room, "roomType"), 5000);

    // An unknown table is reported as false even when there is nothing to set.
    EXPECT_FALSE(zone->setRoomVariables("Bàn 999", {}));
}

TEST_F(RoomList, SeatAtNextLoginSendsTheUserStraightToTheTableOnce) {
    const std::string table = tableOf(20000, 1);
    ASSERT_TRUE(zone->seatAtNextLogin(kPlayer.id, table));
    // Booking an unknown table fails and must leave the earlier booking in place; the login below
    // still lands at the first table.
    EXPECT_FALSE(zone->seatAtNextLogin(kPlayer.id, "Bàn 999"));

    Player& first = login(kPlayer);
    const auto types = first.events.Types();
    const auto loginAt = std::find(types.begin(), types.end(), *SFSEvent::LOGIN);
    const auto joinAt = std::find(types.begin(), types.end(), *SFSEvent::ROOM_JOIN);
    ASSERT_NE(joinAt, types.end());
    // The client has to be logged in before it is told of the join. If LOGIN were missing, loginAt
    // would be the end iterator and this would fail as well.
    EXPECT_LT(loginAt, joinAt);
    auto joined = first.client->JoinedRooms();
    ASSERT_EQ(joined.size(), 1u);
    EXPECT_EQ(joined[0]->Name(), table);
    EXPECT_EQ(joined[0]->GroupId(), "games");
    EXPECT_EQ(IntOf(*joined[0], "roomMode"), 1);

    // Used up: the next login of the account reaches the lobby.
    Player& second = login(kPlayer);
    EXPECT_TRUE(second.events.Of(SFSEvent::ROOM_JOIN).empty());
    EXPECT_TRUE(second.client->JoinedRooms().empty());
}

}  // namespace
