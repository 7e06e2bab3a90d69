// The zone login: the user id as the name, the service's session token as the password.
#include <gtest/gtest.h>

#include "ZoneFixture.h"
#include "gameserver/GameZone.h"
#include "gameserver/LobbyCommands.h"
#include "sfs/SFSEvent.h"

using sfs::SFSEvent;
using sfs::VariableType;

namespace {

// Logs clients in to the zone and checks what an accepted login carries, which credentials are
// refused, and what happens when one account logs in twice. The name sent is the user id in
// decimal and the password is the session token that the service issued for that account. Outcomes
// are read from the client's own user and from its recorded events, after the zone has settled.
class Login : public ZoneFixture {};

TEST_F(Login, ValidSessionLogsInWithTheAccountAsTheTablesReadIt) {
    Player& player = login(kRich);

    auto me = player.client->MySelf();
    ASSERT_TRUE(me);
    // The name is the id as text, while Id() gives the same value as a number.
    EXPECT_EQ(me->Name(), "200001");
    EXPECT_EQ(me->Id(), 200001);
    EXPECT_EQ(player.client->CurrentZone(), "Tolvane");
    EXPECT_TRUE(player.client->JoinedRooms().empty());

    struct Expected {
        const char* name;
        VariableType type;
    };
    for (const Expected& e :
         {Expected{"displayname", VariableType::STRING}, Expected{"username", VariableType::STRING},
          Expected{"avatar", VariableType::STRING}, Expected{"balance", VariableType::DOUBLE},
          Expected{"vipuserlevel", VariableType::INT}}) {
        auto variable = me->GetVariable(e.name);
        // ASSERT ends the test here, since the lines after it dereference the variable.
        ASSERT_TRUE(variable) << e.name;
        EXPECT_EQ(variable->Type(), e.type) << e.name;
    }
    EXPECT_EQ(*me->GetVariable("displayname")->GetStringValue(), "Đại Gia");
    EXPECT_EQ(*me->GetVariable("username")->GetStringValue(), "daigia");
    EXPECT_EQ(*me->GetVariable("avatar")->GetStringValue(), "http://127.0.0.1/avatars/daigia.jpg");
    EXPECT_EQ(*me->GetVariable("balance")->GetDoubleValue(), 250000000.0);
    EXPECT_EQ(*me->GetVariable("vipuserlevel")->GetIntValue(), 3);
}

TEST_F(Login, RefusesAnythingButTheIdWithItsOwnLiveToken) {
    // Both tokens are live when the cases run, so a refusal comes from the pairing of name and
    // token and not from an expired session.
    const std::string richToken = sessionToken(kRich);
    const std::string playerToken = sessionToken(kPlayer);
    struct Case {
        const char* label;
        std::string name;
        std::string password;
    };
    // "0200001" and "+200001" both parse to 200001, so a check that merely converted the name to a
    // number would let them in; the name has to match the id's exact text. 4294967297 is 2^32 + 1
    // and would wrap to 1 in 32 bits.
    const Case cases[] = {
        {"wrong token", "200001", "0123456789abcdef0123456789abcdef"},
        {"empty token", "200001", ""},
        {"another account's token", "200001", playerToken},
        {"account name instead of id", "daigia", richToken},
        {"id with a leading zero", "0200001", richToken},
        {"id with a sign", "+200001", richToken},
        {"id beyond 32 bits", "4294967297", richToken},
        {"unknown id", "999999", richToken},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case gets its own connection, so exactly one LOGIN_ERROR can be expected and no
        // earlier refusal is counted.
        Player& player = connect();
        sendZoneLogin(player, c.name, c.password);
        settle();
        EXPECT_FALSE(player.client->MySelf());
        auto errors = player.events.Of(SFSEvent::LOGIN_ERROR);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(*errors[0].params->Get<std::int32_t>("errorCode"),
                  sim::GameZone::kErrorSessionRefused);
        EXPECT_EQ(*errors[0].params->Get<std::string>("errorMessage"),
                  "Phiên đăng nhập không hợp lệ.");
    }
    // The refusals left the real session usable.
    Player& player = connect();
    // The same token was sent with several wrong names above; none of those attempts may have used
    // it up.
    sendZoneLogin(player, "200001", richToken);
    settle();
    EXPECT_TRUE(player.client->MySelf());
}

TEST_F(Login, SameAccountLoggingInElsewhereLogsTheFirstOut) {
    Player& first = login(kPlayer);
    const std::string table = tableOf(1000, 0);
    auto params = sfs::SFSObject::NewInstance();
    params->PutUtfString("roomName", table);
    send(first, "join", params);
    settle();
    // The first session must really hold a seat, or the check for a freed seat at the end would
    // prove nothing.
    ASSERT_EQ(first.client->JoinedRooms().size(), 1u);
    // Clearing here means the LOGOUT counted below can only stem from the second login.
    clearEvents();

    // The second device logs in over HTTP, which gives the account a new token.
    Player& second = login(kPlayer);

    EXPECT_EQ(first.events.Of(SFSEvent::LOGOUT).size(), 1u);
    EXPECT_FALSE(first.client->MySelf());
    EXPECT_TRUE(second.events.Of(SFSEvent::LOGOUT).empty());
    ASSERT_TRUE(second.client->MySelf());
    EXPECT_TRUE(second.client->JoinedRooms().empty());
    // The first session's seat is free again.
    for (const auto& room : zone->gameRooms()) {
        if (room.name == table) {
            EXPECT_TRUE(room.users.empty());
        }
    }
}

}  // namespace
