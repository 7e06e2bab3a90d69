// "getLobbyUserList" from a table lists the zone's users who sit at no table.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "TableFixture.h"
#include "sfs/SFSArray.h"
#include "table/TableProtocol.h"

using sfs::SFSDataType;
namespace P = TableProtocol;

namespace {

// Asks for the lobby's user list from a seated player and checks who is in it and what is said of
// them. ask sends the request to the player's table, lets the zone settle, and turns the single
// reply into a map keyed by user id, checking the wire type of each field on the way. The player
// must therefore have joined a table before ask is called.
class LobbyUserListTest : public TableFixture {
protected:
    struct Listed {
        std::string name;
        std::int64_t coins;
        std::int32_t vip;
    };

    // The users of the reply by user id; fails the test on an error reply.
    std::map<std::string, Listed> ask(Player& player) {
        // Earlier replies are dropped first, so the count below speaks for this request alone.
        player.events.Clear();
        sendToTable(player, P::GET_LOBBY_USER_LIST);
        settle();
        std::map<std::string, Listed> out;
        const auto replies = player.events.Replies(P::GET_LOBBY_USER_LIST_RESPONSE);
        EXPECT_EQ(replies.size(), 1u);
        // EXPECT does not end the function, so without this return a missing reply would be
        // indexed.
        if (replies.size() != 1u) return out;
        EXPECT_EQ(*replies[0]->GetInt(P::KEY_ERROR), 0);
        auto users = replies[0]->GetSFSObject(P::KEY_DATA)->GetSFSArray(P::KEY_USER_NOT_IN_ROOM);
        EXPECT_TRUE(users);
        if (!users) return out;
        for (std::size_t i = 0; i < users->Size(); ++i) {
            auto user = users->GetSFSObject(i);
            EXPECT_EQ(user->GetDataType(P::KEY_LOBBY_USER_ID), SFSDataType::UTF_STRING);
            EXPECT_EQ(user->GetDataType(P::KEY_LOBBY_DISPLAY_NAME), SFSDataType::UTF_STRING);
            EXPECT_EQ(user->GetDataType(P::KEY_LOBBY_COIN), SFSDataType::LONG);
            EXPECT_EQ(user->GetDataType(P::KEY_LOBBY_VIP_LEVEL), SFSDataType::INT);
            out[*user->GetUtfString(P::KEY_LOBBY_USER_ID)] = {
                *user->GetUtfString(P::KEY_LOBBY_DISPLAY_NAME), *user->GetLong(P::KEY_LOBBY_COIN),
                *user->GetInt(P::KEY_LOBBY_VIP_LEVEL)};
        }
        return out;
    }
};

TEST_F(LobbyUserListTest, ListsTheUsersAtNoTableWithTheZonesRecord) {
    Player& me = login(kRich);
    login(kPlayer);
    login(kBillionaire);
    Player& seated = login(kGuest);
    const std::string table = tableOf(1000, 0);
    ASSERT_TRUE(join(me, table));
    ASSERT_TRUE(join(seated, tableOf(5000, 1)));

    const auto listed = ask(me);
    // Four users are logged in; the sender and the one at the 5000 table are left out, which
    // leaves two.
    ASSERT_EQ(listed.size(), 2u) << "neither the sender nor a user at another table";
    const Listed& player = listed.at(std::to_string(kPlayer.id));
    EXPECT_EQ(player.name, "Người Chơi");
    EXPECT_EQ(player.coins, 1500000);
    EXPECT_EQ(player.vip, 1);
    const Listed& rich = listed.at(std::to_string(kBillionaire.id));
    // Cut to 32 bits, 5000000000 would read 705032704.
    EXPECT_EQ(rich.coins, 5000000000LL) << "coins beyond 32 bits stay whole";
    EXPECT_EQ(rich.vip, 5);

    // A lobby user who joins a table leaves the list.
    Player& later = *players[1];
    // Index 1 is the second login, kPlayer. Joining the sender's own table has to remove it just
    // as sitting at another table does.
    ASSERT_TRUE(join(later, table));
    EXPECT_EQ(ask(me).count(std::to_string(kPlayer.id)), 0u);
}

TEST_F(LobbyUserListTest, AnEmptyLobbyGivesAnEmptyList) {
    Player& me = login(kRich);
    ASSERT_TRUE(join(me, tableOf(1000, 0)));
    EXPECT_TRUE(ask(me).empty());
}

}  // namespace
