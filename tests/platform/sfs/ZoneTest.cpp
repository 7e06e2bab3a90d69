// Rooms, variables, requests and pushed events between the client and a zone.
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>
#include <string>
#include <vector>

#include "sfs/testing/EventRecorder.h"
#include "Settle.h"
#include "sfs/ExtensionRequest.h"
#include "sfs/Invitation.h"
#include "sfs/LeaveRoomRequest.h"
#include "sfs/PublicMessageRequest.h"
#include "sfs/SFSArray.h"
#include "sfs/SFSEvent.h"
#include "sfs/SetUserVariablesRequest.h"
#include "sfs/SmartFox.h"
#include "sfs/testing/TestServer.h"

using sfs::ClientMessage;
using sfs::RoomVariable;
using sfs::SFSDataType;
using sfs::SFSEvent;
using sfs::UserVariable;
using sfs::VariableType;

using sfs::testing::EventRecorder;

namespace {

// Gives each test its own server and two clients with a recorder attached to each. Tests change
// state through server.Server() or by sending requests, settle, and then read the recorders and
// the clients' own view of rooms and users.
class Zone : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes the framework skip the test body, so no test runs against
        // a server that isn't listening.
        ASSERT_TRUE(server.IsListening());
        meEvents.ListenToAll(me);
        otherEvents.ListenToAll(other);
    }

    // A table as the lobby and the table read it.
    std::int32_t CreateTable(const std::string& name, std::int32_t maxUsers = 30) {
        // The dice add up to 2 + 2 + 5 = 9, which the room list test relies on.
        auto dice = sfs::SFSArray::NewInstance();
        for (int face : {2, 2, 5}) dice->AddInt(face);
        sfs::RoomSettings settings{
            name,
            "games",
            true,
            maxUsers,
            {boost::make_shared<RoomVariable>("roomType", 1000),
             boost::make_shared<RoomVariable>("roomMode", 1),
             boost::make_shared<RoomVariable>("minBalanceOfJoin", 50000),
             boost::make_shared<RoomVariable>("dealerDisplayName", "Nhà cái"),
             boost::make_shared<RoomVariable>("dealerBalance", 1234567.9),
             boost::make_shared<RoomVariable>("dealerId", "654321"),
             boost::make_shared<RoomVariable>("rollDice", dice),
             boost::make_shared<RoomVariable>("matchState", 5)}};
        return server.Server().CreateRoom(settings);
    }

    // The name must belong to a logged-in user, because the lookup result is dereferenced straight
    // away.
    std::int32_t IdOf(const std::string& name) { return server.Server().FindUser(name)->id; }

    // Both users logged in, sitting at one table.
    std::int32_t SeatBoth() {
        // The logins come first because joining needs the ids the server knows the users by. The
        // table is created after them, so both clients learn of it while already logged in.
        ConnectAndLogin(server, me, "123456");
        ConnectAndLogin(server, other, "654321");
        std::int32_t table = CreateTable("Bàn 1");
        server.Server().JoinRoom(IdOf("654321"), table);
        server.Server().JoinRoom(IdOf("123456"), table);
        Settle(server, {&me, &other});
        // Drops what the setup itself caused, both events and recorded requests, so a test's first
        // request is at index 0 and its event checks start from nothing.
        meEvents.Clear();
        otherEvents.Clear();
        server.ClearRequests();
        return table;
    }

    void SettleAll() { Settle(server, {&me, &other}); }

    // Members are destroyed in reverse order, so the server outlives both clients.
    sfs::testing::TestServer server{kHost, kPort};
    sfs::SmartFox me{false};
    sfs::SmartFox other{false};
    EventRecorder meEvents;
    EventRecorder otherEvents;
};

// Both rooms exist before the login, so the client has to receive them with the room list rather
// than through later additions.
TEST_F(Zone, TheRoomListCarriesRoomsByGroupWithTypedVariables) {
    CreateTable("Bàn 1");
    // A second room in another group, not a game and without variables. It makes the full list 2
    // rooms long while "games" still holds 1.
    server.Server().CreateRoom(sfs::RoomSettings{"Sảnh", "lobby", false, 0, {}});
    ConnectAndLogin(server, me, "123456");

    EXPECT_EQ(me.RoomList().size(), 2u);
    auto games = me.GetRoomListFromGroup("games");
    ASSERT_EQ(games.size(), 1u);
    auto room = games.front();
    EXPECT_EQ(room->Name(), "Bàn 1");
    EXPECT_EQ(room->GroupId(), "games");
    EXPECT_TRUE(room->IsGame());
    EXPECT_EQ(room->MaxUsers(), 30);
    EXPECT_EQ(room->UserCount(), 0);
    // These compare pointers: looking a room up by group, by name or by id must give the same
    // object.
    EXPECT_EQ(me.GetRoomByName("Bàn 1"), room);
    EXPECT_EQ(me.GetRoomById(room->Id()), room);
    EXPECT_TRUE(me.JoinedRooms().empty());
    EXPECT_FALSE(me.LastJoinedRoom());

    struct Expected {
        const char* name;
        VariableType type;
    };
    for (const Expected& e :
         {Expected{"roomType", VariableType::INT}, Expected{"roomMode", VariableType::INT},
          Expected{"minBalanceOfJoin", VariableType::INT},
          Expected{"dealerDisplayName", VariableType::STRING},
          Expected{"dealerBalance", VariableType::DOUBLE},
          Expected{"rollDice", VariableType::ARRAY}}) {
        SCOPED_TRACE(e.name);
        ASSERT_TRUE(room->ContainsVariable(e.name));
        EXPECT_EQ(room->GetVariable(e.name)->Type(), e.type);
    }
    EXPECT_EQ(*room->GetVariable("roomMode")->GetIntValue(), 1);
    EXPECT_EQ(*room->GetVariable("dealerDisplayName")->GetStringValue(), "Nhà cái");
    EXPECT_EQ(*room->GetVariable("dealerBalance")->GetDoubleValue(), 1234567.9);
    // Getters don't convert between number types: a double is not readable as an int, nor an int
    // as a double.
    EXPECT_FALSE(room->GetVariable("dealerBalance")->GetIntValue());
    EXPECT_FALSE(room->GetVariable("roomType")->GetDoubleValue());
    auto dice = room->GetVariable("rollDice")->GetSFSArrayValue();
    EXPECT_EQ(*dice->GetInt(0) + *dice->GetInt(1) + *dice->GetInt(2), 9);
    // The array has indexes 0 to 2. Reading past the end gives an empty result, and so does asking
    // the room for a variable it doesn't have.
    EXPECT_FALSE(dice->GetInt(3));
    EXPECT_FALSE(room->GetVariable("last100RoundResults"));
}

// Follows one table through a variable change and a departure, comparing what the leaving user and
// the remaining one see.
TEST_F(Zone, AJoinedRoomFollowsItsUsersAndVariables) {
    std::int32_t table = SeatBoth();
    auto room = me.LastJoinedRoom();
    ASSERT_TRUE(room);
    EXPECT_EQ(room->Id(), table);
    EXPECT_EQ(me.JoinedRooms(), std::vector<boost::shared_ptr<sfs::Room>>{room});
    EXPECT_EQ(room->UserCount(), 2);
    ASSERT_TRUE(room->GetUserByName("654321"));
    EXPECT_FALSE(room->GetUserByName("654321")->IsItMe());
    // The user in the room's list and MySelf() are one object, so a change to one is visible
    // through the other.
    EXPECT_EQ(room->GetUserByName("123456"), me.MySelf());

    std::vector<std::string> seenByListener;
    // Reads the room from inside the handler, while the event is being delivered. This proves the
    // room is already up to date when listeners hear of the change, which a check after settling
    // could not show.
    meEvents.onEvent = [&](const EventRecorder::Entry& e) {
        if (e.type != *SFSEvent::ROOM_VARIABLES_UPDATE) return;
        auto changed = e.params->Get<sfs::Room>("room");
        seenByListener.push_back(
            std::to_string(*changed->GetVariable("matchState")->GetIntValue()));
        seenByListener.push_back(changed->ContainsVariable("dealerId") ? "house" : "no house");
    };
    // Covers the three kinds of change at once: matchState goes from 5 to 6, lastTimeUpdateState
    // is new and dealerId is removed. The new value is too large for a 32-bit int, so it is given
    // as a double.
    server.Server().SetRoomVariables(
        table, {boost::make_shared<RoomVariable>("matchState", 6),
                boost::make_shared<RoomVariable>("lastTimeUpdateState", 1712345678901.0),
                boost::make_shared<RoomVariable>("dealerId")});  // null: deleted
    SettleAll();

    for (auto* events : {&meEvents, &otherEvents}) {
        // The names arrive in the order they were set, and the deleted variable is named as well.
        auto params = events->Only(SFSEvent::ROOM_VARIABLES_UPDATE);
        EXPECT_EQ(*params->Get<std::vector<std::string>>("changedVars"),
                  (std::vector<std::string>{"matchState", "lastTimeUpdateState", "dealerId"}));
    }
    EXPECT_EQ(seenByListener, (std::vector<std::string>{"6", "no house"}));
    EXPECT_EQ(room->GetVariable("lastTimeUpdateState")->Type(), VariableType::DOUBLE);

    me.Send(boost::make_shared<sfs::LeaveRoomRequest>());  // the last joined room
    SettleAll();

    // The user who leaves is told of the exit too, and the event refers to the same room object
    // the client held before.
    auto exit = meEvents.Only(SFSEvent::USER_EXIT_ROOM);
    EXPECT_TRUE(exit->Get<sfs::User>("user")->IsItMe());
    EXPECT_EQ(exit->Get<sfs::Room>("room"), room);
    EXPECT_TRUE(me.JoinedRooms().empty());
    EXPECT_FALSE(me.LastJoinedRoom());
    EXPECT_EQ(me.GetRoomById(table)->UserCount(), 1);  // still listed, no longer followed
    EXPECT_EQ(otherEvents.Only(SFSEvent::USER_EXIT_ROOM)->Get<sfs::User>("user")->Name(), "123456");
    // The remaining user still follows the room, so its user list shrinks from 2 to 1.
    EXPECT_EQ(other.LastJoinedRoom()->UserList().size(), 1u);
}

// Sends four requests before settling once, then checks the server's record of them and finally
// their effect on both clients.
TEST_F(Zone, RecordedRequestsKeepTheirOrderRoomsAndValueTypes) {
    std::int32_t table = SeatBoth();

    auto bet = sfs::SFSObject::NewInstance();
    bet->PutInt("id", 0);
    bet->PutInt("amount", 1000);
    bet->PutInt("pos1", 2);
    bet->PutInt("pos2", 5);
    me.Send(boost::make_shared<sfs::ExtensionRequest>("bet", bet, me.LastJoinedRoom()));
    // Uses another type as well as another value, so a shared object would be noticed twice:
    // amount would no longer be an INT, and it would no longer be 1000.
    bet->PutLong("amount", 9);  // sent already: the server holds its own copy
    auto join = sfs::SFSObject::NewInstance();
    join->PutUtfString("roomName", "Bàn 2");
    // No room is given, which the server records as room id -1.
    me.Send(boost::make_shared<sfs::ExtensionRequest>("join", join));
    // The type follows the C++ argument: 3 becomes an INT, and 250000.0 stays a DOUBLE although it
    // is a whole number.
    me.Send(boost::make_shared<sfs::SetUserVariablesRequest>(
        std::vector<boost::shared_ptr<UserVariable>>{
            boost::make_shared<UserVariable>("vipuserlevel", 3),
            boost::make_shared<UserVariable>("balance", 250000.0)}));
    me.Send(boost::make_shared<sfs::PublicMessageRequest>("xin chào", sfs::SFSObject::NewInstance(),
                                                          me.LastJoinedRoom()));
    SettleAll();

    auto requests = server.Requests();
    // Fatal on a mismatch, because the lines below index up to requests[3].
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[0].message.kind, ClientMessage::Kind::EXTENSION);
    EXPECT_EQ(requests[0].message.command, "bet");
    EXPECT_EQ(requests[0].message.roomId, table);
    EXPECT_EQ(requests[0].userName, "123456");
    for (const char* key : {"id", "amount", "pos1", "pos2"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(requests[0].message.params->GetDataType(key), SFSDataType::INT);
    }
    EXPECT_EQ(*requests[0].message.params->GetInt("amount"), 1000);
    // An amount stored as an INT is not readable as a long, which also confirms that the later
    // PutLong did not reach the server.
    EXPECT_FALSE(requests[0].message.params->GetLong("amount"));

    EXPECT_EQ(requests[1].message.command, "join");
    EXPECT_EQ(requests[1].message.roomId, -1);  // zone level
    EXPECT_EQ(requests[1].message.params->GetDataType("roomName"), SFSDataType::UTF_STRING);

    EXPECT_EQ(requests[2].message.kind, ClientMessage::Kind::SET_USER_VARIABLES);
    ASSERT_EQ(requests[2].message.variables.size(), 2u);
    EXPECT_EQ(requests[2].message.variables[0]->Name(), "vipuserlevel");
    EXPECT_EQ(requests[2].message.variables[0]->Type(), VariableType::INT);
    EXPECT_EQ(requests[2].message.variables[1]->Name(), "balance");
    EXPECT_EQ(requests[2].message.variables[1]->Type(), VariableType::DOUBLE);

    EXPECT_EQ(requests[3].message.kind, ClientMessage::Kind::PUBLIC_MESSAGE);
    EXPECT_EQ(requests[3].message.text, "xin chào");
    EXPECT_EQ(requests[3].message.roomId, table);

    // The standard requests took effect for both users of the room.
    for (auto* events : {&meEvents, &otherEvents}) {
        // The sender gets its own variable update and its own chat message back, just as the other
        // user does.
        auto update = events->Only(SFSEvent::USER_VARIABLES_UPDATE);
        EXPECT_EQ(update->Get<sfs::User>("user")->Name(), "123456");
        EXPECT_EQ(*update->Get<std::vector<std::string>>("changedVars"),
                  (std::vector<std::string>{"vipuserlevel", "balance"}));
        auto chat = events->Only(SFSEvent::PUBLIC_MESSAGE);
        EXPECT_EQ(*chat->Get<std::string>("message"), "xin chào");
        EXPECT_EQ(chat->Get<sfs::User>("sender")->Name(), "123456");
    }
    EXPECT_EQ(*me.MySelf()->GetVariable("balance")->GetDoubleValue(), 250000.0);
    // This is the other client's own object for the same user, so the new variable had to travel
    // through the server to get there.
    auto meAtOthersTable = other.LastJoinedRoom()->GetUserByName("123456");
    EXPECT_EQ(*meAtOthersTable->GetVariable("vipuserlevel")->GetIntValue(), 3);
    EXPECT_TRUE(meEvents.Only(SFSEvent::PUBLIC_MESSAGE)->Get<sfs::User>("sender")->IsItMe());
}

// Uses three clients to tell the two kinds of reply apart. The sender should get its private reply
// and the room reply, the other player just the room reply, and the outsider nothing.
TEST_F(Zone, ExtensionRepliesReachTheSenderOrTheWholeRoom) {
    // Scripts are registered per command name. This one answers the caller's id, so nobody else
    // should see the reply.
    server.SetExtensionScript(
        "load_config", [](sfs::ZoneServer& zone, const sfs::ExtensionCall& call) {
            auto data = sfs::SFSObject::NewInstance();
            data->PutIntArray("roomType", {1000, 5000});
            auto params = sfs::SFSObject::NewInstance();
            params->PutInt("error", 0);
            params->PutSFSObject("data", data);
            zone.SendExtensionResponse(call.userId, "load_config_response", params);
        });
    // This one answers the room named in the call, and puts the caller's name in the reply so that
    // the other player's copy can be traced back to its sender.
    server.SetExtensionScript("bet", [](sfs::ZoneServer& zone, const sfs::ExtensionCall& call) {
        auto params = sfs::SFSObject::NewInstance();
        params->PutInt("error", 0);
        params->PutUtfString("playerId", call.userName);
        zone.SendExtensionResponseToRoom(call.roomId, "bet_response", params);
    });
    std::int32_t table = SeatBoth();
    // Logged in but not seated. It still lists the table, so it can name that room in a request.
    sfs::SmartFox outsider(false);
    EventRecorder outsiderEvents;
    outsiderEvents.ListenToAll(outsider);
    ConnectAndLogin(server, outsider, "777");
    outsiderEvents.Clear();

    me.Send(boost::make_shared<sfs::ExtensionRequest>("load_config"));
    me.Send(boost::make_shared<sfs::ExtensionRequest>("bet", nullptr, me.LastJoinedRoom()));
    // A room-level request for a room the sender is not in never reaches the logic.
    outsider.Send(
        boost::make_shared<sfs::ExtensionRequest>("bet", nullptr, outsider.GetRoomById(table)));
    // SettleAll covers just the fixture's two clients, so the outsider has to be passed
    // explicitly.
    Settle(server, {&me, &other, &outsider});

    auto replies = meEvents.Of(SFSEvent::EXTENSION_RESPONSE);
    ASSERT_EQ(replies.size(), 2u);
    EXPECT_EQ(*replies[0].params->Get<std::string>("cmd"), "load_config_response");
    // A private reply carries no room, whereas the room reply below carries the one the client
    // joined.
    EXPECT_FALSE(replies[0].params->Get<sfs::Room>("room"));
    auto config = replies[0].params->Get<sfs::SFSObject>("params");
    EXPECT_EQ(*config->GetSFSObject("data")->GetIntArray("roomType"),
              (std::vector<std::int32_t>{1000, 5000}));
    EXPECT_EQ(*replies[1].params->Get<std::string>("cmd"), "bet_response");
    EXPECT_EQ(replies[1].params->Get<sfs::Room>("room"), me.LastJoinedRoom());

    auto othersReply = otherEvents.Only(SFSEvent::EXTENSION_RESPONSE);
    EXPECT_EQ(*othersReply->Get<sfs::SFSObject>("params")->GetUtfString("playerId"), "123456");
    EXPECT_TRUE(outsiderEvents.Of(SFSEvent::EXTENSION_RESPONSE).empty());
    // Two bets are recorded, one from the player and one from the outsider. Recording a request
    // doesn't depend on its script being run.
    EXPECT_EQ(server.ExtensionRequests("bet").size(), 2u);  // recorded all the same
}

// In-process the client gets a copy of each reply: a handler that changes its object
// after asking for the reply, or sends it twice, changes neither copy.
TEST_F(Zone, ARepliedObjectChangedAfterwardsStaysAsItWasSent) {
    // The object is 1 at the private reply, 2 at the room reply and 3 at the end. The client must
    // see 1 and then 2, and the 3 must not appear anywhere.
    server.SetExtensionScript("count", [](sfs::ZoneServer& zone, const sfs::ExtensionCall& call) {
        auto params = sfs::SFSObject::NewInstance();
        params->PutInt("n", 1);
        zone.SendExtensionResponse(call.userId, "count_response", params);
        params->PutInt("n", 2);
        zone.SendExtensionResponseToRoom(call.roomId, "count_response", params);
        params->PutInt("n", 3);
    });
    SeatBoth();
    me.Send(boost::make_shared<sfs::ExtensionRequest>("count", nullptr, me.LastJoinedRoom()));
    SettleAll();

    auto replies = meEvents.Replies("count_response");
    ASSERT_EQ(replies.size(), 2u);
    EXPECT_EQ(*replies[0]->GetInt("n"), 1);
    EXPECT_EQ(*replies[1]->GetInt("n"), 2);
    // Different pointers show that the two replies are separate objects, not one object delivered
    // twice.
    EXPECT_NE(replies[0], replies[1]);
    auto others = otherEvents.Replies("count_response");
    ASSERT_EQ(others.size(), 1u);
    EXPECT_EQ(*others[0]->GetInt("n"), 2);
    // Copies are also made per client: both players got the room reply with n at 2, but not the
    // same object.
    EXPECT_NE(others[0], replies[1]);
}

TEST_F(Zone, AnInvitationCarriesItsInviterAndParameters) {
    ConnectAndLogin(server, me, "123456");
    ConnectAndLogin(server, other, "654321");
    // The two users share no room in this test, yet the inviter's displayname must be readable
    // from the invitation.
    server.Server().SetUserVariables(
        IdOf("654321"), {boost::make_shared<UserVariable>("displayname", "Người mời")});
    auto params = sfs::SFSObject::NewInstance();
    params->PutInt("roombalance", 50000);
    params->PutInt("roomMode", 1);
    params->PutUtfString("roomName", "Bàn 1");
    // The invited user comes first and the inviter second. Both are plain ids, so swapping them
    // would still compile.
    std::int32_t id = server.Server().SendInvitation(IdOf("123456"), IdOf("654321"), params);
    SettleAll();

    auto invitation = meEvents.Only(SFSEvent::INVITATION)->Get<sfs::Invitation>("invitation");
    ASSERT_TRUE(invitation);
    EXPECT_EQ(invitation->Id(), id);
    EXPECT_EQ(invitation->Inviter()->Name(), "654321");
    EXPECT_EQ(*invitation->Inviter()->GetVariable("displayname")->GetStringValue(), "Người mời");
    EXPECT_EQ(*invitation->Params()->GetInt("roombalance"), 50000);
    EXPECT_EQ(*invitation->Params()->GetInt("roomMode"), 1);
    EXPECT_EQ(*invitation->Params()->GetUtfString("roomName"), "Bàn 1");
    EXPECT_TRUE(otherEvents.Of(SFSEvent::INVITATION).empty());
}

// Tries three joins that must fail while the user sits at a table, and checks that each one leaves
// that seat untouched.
TEST_F(Zone, AJoinThatCannotHappenIsAnsweredWithItsError) {
    std::int32_t table = SeatBoth();
    // The limit is 1, and the other user takes that place next, so the room is full before the
    // first case runs.
    std::int32_t full = CreateTable("Bàn đầy", 1);
    server.Server().JoinRoom(IdOf("654321"), full);
    SettleAll();
    meEvents.Clear();

    struct Case {
        const char* name;
        std::int32_t room;
        std::int32_t code;
    };
    for (const Case& c : {Case{"full", full, sfs::ZoneServer::kErrorRoomFull},
                          Case{"unknown", 999, sfs::ZoneServer::kErrorUnknownRoom},
                          Case{"already joined", table, sfs::ZoneServer::kErrorAlreadyInRoom}}) {
        SCOPED_TRACE(c.name);
        // Clearing per case keeps the previous case's error out of this one's check.
        meEvents.Clear();
        server.Server().JoinRoom(IdOf("123456"), c.room);
        SettleAll();
        auto error = meEvents.Only(SFSEvent::ROOM_JOIN_ERROR);
        EXPECT_EQ(*error->Get<std::int32_t>("errorCode"), c.code);
        EXPECT_FALSE(error->Get<std::string>("error")->empty());
        // The same text is available under both keys, so listeners may read either.
        EXPECT_EQ(*error->Get<std::string>("error"), *error->Get<std::string>("errorMessage"));
        EXPECT_EQ(me.LastJoinedRoom()->Id(), table);
        EXPECT_EQ(me.JoinedRooms().size(), 1u);
    }
}

// Logs in before the table is created, so the room has to arrive as a ROOM_ADD event instead of as
// part of the initial list.
TEST_F(Zone, RoomsAddedAndRemovedKeepTheListInStep) {
    ConnectAndLogin(server, me, "123456");
    std::int32_t table = CreateTable("Bàn 1");
    server.Server().JoinRoom(IdOf("123456"), table);
    SettleAll();
    EXPECT_EQ(meEvents.Only(SFSEvent::ROOM_ADD)->Get<sfs::Room>("room")->Name(), "Bàn 1");
    EXPECT_EQ(me.GetRoomListFromGroup("games").size(), 1u);
    meEvents.Clear();

    server.Server().RemoveRoom(table);
    SettleAll();

    // The order is part of the check: the user leaves, the count changes, and the room is removed
    // last. Removing a room therefore also takes the user out of it.
    EXPECT_EQ(meEvents.Types(),
              (std::vector<std::string>{*SFSEvent::USER_EXIT_ROOM, *SFSEvent::USER_COUNT_CHANGE,
                                        *SFSEvent::ROOM_REMOVE}));
    EXPECT_TRUE(me.GetRoomListFromGroup("games").empty());
    EXPECT_TRUE(me.JoinedRooms().empty());
}

}  // namespace
