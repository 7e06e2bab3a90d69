// "join" and "create": each outcome with its "error", and the move to the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "ZoneFixture.h"
#include "gameserver/LobbyCommands.h"
#include "sfs/SFSEvent.h"

using sfs::SFSEvent;
using sim::LobbyCommands;

namespace {

// Sends "join" and "create" to a running zone and checks the reply, the move to the table and the
// zone's list of rooms against each other. The table-driven tests go through request, which clears
// the player's events, sends, settles and folds reply and join into one Outcome. Tests about
// simultaneous requests bypass it, since they must queue several sends before a single settle.
// Tables are named by tableOf from a type and a mode, and clients disconnect between cases so that
// seats and created tables do not carry over.
class JoinCreate : public ZoneFixture {
protected:
    // The one reply to `command`, and whether the user then joined a table.
    struct Outcome {
        // Stays -1 when no reply came, so a missing answer cannot pass for one of the expected
        // codes.
        std::int32_t error = -1;
        std::string message;
        boost::shared_ptr<sfs::Room> joined;
    };

    Outcome request(Player& player, const std::string& command,
                    boost::shared_ptr<sfs::SFSObject> params) {
        player.events.Clear();
        send(player, command, params);
        settle();
        Outcome outcome;
        auto replies = player.events.Replies(command + "_response");
        EXPECT_EQ(replies.size(), 1u);
        if (replies.empty()) return outcome;
        EXPECT_EQ(replies[0]->GetDataType("error"), sfs::SFSDataType::INT);
        EXPECT_EQ(replies[0]->GetDataType("message"), sfs::SFSDataType::UTF_STRING);
        outcome.error = *replies[0]->GetInt("error");
        outcome.message = *replies[0]->GetUtfString("message");
        auto joins = player.events.Of(SFSEvent::ROOM_JOIN);
        // The last join event is taken, so joined is the table where the player ended up. It stays
        // null when the request moved nobody.
        if (!joins.empty()) outcome.joined = joins.back().params->Get<sfs::Room>("room");
        // The reply comes first: it closes the lobby's blocker, the join then leaves.
        if (outcome.joined) {
            const auto types = player.events.Types();
            EXPECT_LT(std::find(types.begin(), types.end(), *SFSEvent::EXTENSION_RESPONSE),
                      std::find(types.begin(), types.end(), *SFSEvent::ROOM_JOIN));
        }
        return outcome;
    }

    // An empty optional leaves "roomName" out, which is how the case without a room name is made.
    static boost::shared_ptr<sfs::SFSObject> joinParams(const std::optional<std::string>& room) {
        auto params = sfs::SFSObject::NewInstance();
        if (room) params->PutUtfString("roomName", *room);
        return params;
    }

    static boost::shared_ptr<sfs::SFSObject> createParams(std::optional<std::int32_t> type,
                                                          std::optional<std::int32_t> mode) {
        auto params = sfs::SFSObject::NewInstance();
        if (type) params->PutInt("roomType", *type);
        if (mode) params->PutInt("roomMode", *mode);
        return params;
    }

    // Gives -1 both for a variable the room lacks and for one that is not an int, so a comparison
    // with a real setting fails instead of dereferencing nothing.
    static std::int32_t intOf(const sfs::Room& room, const char* name) {
        auto variable = room.GetVariable(name);
        return variable && variable->GetIntValue() ? *variable->GetIntValue() : -1;
    }
};

TEST_F(JoinCreate, JoinAnswersEachCase) {
    struct Case {
        const char* label;
        Account account;
        std::optional<std::int32_t> type;  // of the seeded table asked for; none: the name below
        std::int32_t mode;
        std::optional<std::string> name;
        std::int32_t error;
        const char* message;
    };
    // The entry money is inclusive: kPoor holds 20.000 coins, which is just enough for a table of
    // 1000, while a table of 5000 asks for 100.000 and refuses the same account.
    const Case cases[] = {
        {"enough coins", kPlayer, 1000, 0, {}, LobbyCommands::kOk, ""},
        {"one-die table", kPlayer, 5000, 1, {}, LobbyCommands::kOk, ""},
        {"exactly the entry money", kPoor, 1000, 0, {}, LobbyCommands::kOk, ""},
        {"below the entry money",
         kPoor,
         5000,
         0,
         {},
         LobbyCommands::kNotEnoughBalance,
         "Bạn cần tối thiểu 100.000 Xu để vào phòng chơi này."},
        {"unknown room",
         kPlayer,
         {},
         0,
         std::string("Bàn 999"),
         LobbyCommands::kRoomNotFound,
         "Phòng chơi không tồn tại."},
        {"no room name",
         kPlayer,
         {},
         0,
         {},
         LobbyCommands::kRoomNotFound,
         "Phòng chơi không tồn tại."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Player& player = login(c.account);
        // A row with a type asks for a seeded table, and one without falls back to its name. With
        // neither, room is empty and the request goes out without the key.
        const std::optional<std::string> room = c.type ? tableOf(*c.type, c.mode) : c.name;
        const Outcome outcome = request(player, "join", joinParams(room));
        EXPECT_EQ(outcome.error, c.error);
        EXPECT_EQ(outcome.message, c.message);
        EXPECT_EQ(outcome.joined != nullptr, c.error == LobbyCommands::kOk);
        if (outcome.joined) {
            EXPECT_EQ(outcome.joined->Name(), *room);
            EXPECT_EQ(intOf(*outcome.joined, "roomMode"), c.mode);
            EXPECT_EQ(player.client->LastJoinedRoom(), outcome.joined);
        }
        player.client->Disconnect();
        settle();
    }
}

TEST_F(JoinCreate, FullTableRefusesEvenWhenTheJoinsArriveTogether) {
    sim::GameServerSimulator::Options options;
    // Two seats and three players make the last join the one that must fail. The zone is restarted
    // before the logins, so the clients connect to the one with this capacity.
    options.tableCapacity = 2;
    restartZone(options);
    Player& a = login(kRich);
    Player& b = login(kPlayer);
    Player& c = login(kGuest);
    const std::string table = tableOf(1000, 0);

    // All three are queued before the first join has been applied.
    for (Player* p : {&a, &b, &c}) send(*p, "join", joinParams(table));
    settle();

    auto errorOf = [](Player& p) {
        // at(0) throws when no reply arrived, so the test fails there instead of reading past an
        // empty list.
        return *p.events.Replies("join_response").at(0)->GetInt("error");
    };
    EXPECT_EQ(errorOf(a), LobbyCommands::kOk);
    EXPECT_EQ(errorOf(b), LobbyCommands::kOk);
    EXPECT_EQ(errorOf(c), LobbyCommands::kRoomFull);
    EXPECT_TRUE(c.events.Of(SFSEvent::ROOM_JOIN).empty());
    // The refusal reaches the client only as the command's reply, with no join error event beside
    // it.
    EXPECT_TRUE(c.events.Of(SFSEvent::ROOM_JOIN_ERROR).empty());

    // A seat freed by leaving is taken again.
    a.client->Disconnect();
    settle();
    // Without this, at(0) below would still find the earlier kRoomFull reply.
    c.events.Clear();
    send(c, "join", joinParams(table));
    settle();
    EXPECT_EQ(*c.events.Replies("join_response").at(0)->GetInt("error"), LobbyCommands::kOk);
    EXPECT_EQ(c.events.Of(SFSEvent::ROOM_JOIN).size(), 1u);
}

TEST_F(JoinCreate, CreateAnswersEachCase) {
    struct Case {
        const char* label;
        Account account;
        std::optional<std::int32_t> type;
        std::optional<std::int32_t> mode;
        std::int32_t error;
        const char* message;
    };
    // The rows refused for type or mode use kRich, so a lack of coins cannot be what turns them
    // down. The last row leaves "roomMode" out, and it gets the same answer as a mode that is not
    // offered.
    const Case cases[] = {
        {"three-dice table", kPlayer, 1000, 0, LobbyCommands::kOk, ""},
        {"one-die table", kPlayer, 5000, 1, LobbyCommands::kOk, ""},
        {"exactly the entry money", kPoor, 1000, 1, LobbyCommands::kOk, ""},
        {"below the entry money", kPoor, 5000, 0, LobbyCommands::kNotEnoughBalance,
         "Bạn cần tối thiểu 100.000 Xu để tạo phòng chơi này."},
        {"type at its room limit", kRich, 100000, 0, LobbyCommands::kTooManyRooms,
         "Số phòng chơi của mức cược này đã đạt tối đa, vui lòng chọn phòng khác."},
        {"type not offered", kRich, 1234, 0, LobbyCommands::kFailed,
         "Loại phòng chơi không hợp lệ."},
        {"mode not offered", kRich, 1000, 2, LobbyCommands::kFailed,
         "Loại phòng chơi không hợp lệ."},
        {"no room mode", kRich, 1000, {}, LobbyCommands::kFailed, "Loại phòng chơi không hợp lệ."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Player& player = login(c.account);
        Player& watcher = login(kGuest);
        // Taken anew in each case, so the check below measures only what this create added: one
        // room on success, none on a refusal.
        const std::size_t roomsBefore = zone->gameRooms().size();
        const Outcome outcome = request(player, "create", createParams(c.type, c.mode));
        EXPECT_EQ(outcome.error, c.error);
        EXPECT_EQ(outcome.message, c.message);
        const bool created = c.error == LobbyCommands::kOk;
        EXPECT_EQ(zone->gameRooms().size(), roomsBefore + (created ? 1 : 0));
        EXPECT_EQ(outcome.joined != nullptr, created);
        // Every lobby hears of the new table, so its list can be rebuilt.
        EXPECT_EQ(watcher.events.Of(SFSEvent::ROOM_ADD).size(), created ? 1u : 0u);
        if (outcome.joined) {
            EXPECT_EQ(outcome.joined->GroupId(), "games");
            EXPECT_TRUE(outcome.joined->IsGame());
            // Dereferencing type and mode is fine here because the rows that expect success set
            // both.
            EXPECT_EQ(intOf(*outcome.joined, "roomType"), *c.type);
            EXPECT_EQ(intOf(*outcome.joined, "roomMode"), *c.mode);
            EXPECT_EQ(intOf(*outcome.joined, "minBalanceOfJoin"),
                      zone->settings().limits(*c.type, *c.mode)->minBalanceOfJoin);
            ASSERT_EQ(outcome.joined->UserList().size(), 1u);
            EXPECT_EQ(outcome.joined->UserList()[0]->Id(), c.account.id);
        }
        // The creator's leaving empties the new table, which closes it, so the next case does not
        // start with a room limit partly used up.
        player.client->Disconnect();
        watcher.client->Disconnect();
        settle();
    }
}

TEST_F(JoinCreate, CreatesArrivingTogetherNeverPassTheRoomLimit) {
    // One-die tables of 1000: one seeded, room for one more.
    Player& a = login(kRich);
    // Two accounts are needed: a second create by the same player would first leave, and so close,
    // the table just made, and the limit would never be reached.
    Player& b = login(kPlayer);
    // Both creates are queued before settle, so the second is decided while the first may not be
    // fully applied. The first sent is expected to win.
    send(a, "create", createParams(1000, 1));
    send(b, "create", createParams(1000, 1));
    settle();

    const std::int32_t first = *a.events.Replies("create_response").at(0)->GetInt("error");
    const std::int32_t second = *b.events.Replies("create_response").at(0)->GetInt("error");
    EXPECT_EQ(first, LobbyCommands::kOk);
    EXPECT_EQ(second, LobbyCommands::kTooManyRooms);
    int oneDieOf1000 = 0;
    for (const auto& room : a.client->GetRoomListFromGroup("games")) {
        if (intOf(*room, "roomType") == 1000 && intOf(*room, "roomMode") == 1) ++oneDieOf1000;
    }
    // The count comes from the client's own room list and must equal the limit: one seeded table
    // plus the one created makes two.
    EXPECT_EQ(oneDieOf1000, zone->settings().limits(1000, 1)->maxInstance);
}

// A table a player created closes once nobody sits there, so one user's creates and
// leaves never use up everyone's room limit.
TEST_F(JoinCreate, ATableLeftEmptyByItsCreatorClosesAndSeededTablesStay) {
    Player& creator = login(kRich);
    Player& other = login(kPlayer);
    const std::size_t seeded = zone->gameRooms().size();
    const std::string seededTable = tableOf(1000, 0);
    // Three-dice tables of 1000: two seeded, room for two more.
    for (int i = 0; i < 5; ++i) {
        // Each create leaves the table the creator made before.
        ASSERT_EQ(request(creator, "create", createParams(1000, 0)).error, LobbyCommands::kOk) << i;
        // The count stays at one above the seeded tables on each pass. If the tables left behind
        // stayed open, the third create would already be refused, as there is room for only two
        // more.
        EXPECT_EQ(zone->gameRooms().size(), seeded + 1);
    }
    other.events.Clear();
    // Moving to a seeded table empties the last created one, so the count falls back and the other
    // client, cleared just before, hears of exactly one removal.
    ASSERT_EQ(request(creator, "join", joinParams(seededTable)).error, LobbyCommands::kOk);
    EXPECT_EQ(zone->gameRooms().size(), seeded);
    EXPECT_EQ(other.events.Of(SFSEvent::ROOM_REMOVE).size(), 1u) << "the lobbies hear of it";

    EXPECT_EQ(request(other, "create", createParams(1000, 0)).error, LobbyCommands::kOk);
    // Here the creator drops the connection instead of moving to another table, and the created
    // table must close just the same.
    other.client->Disconnect();
    creator.client->Disconnect();
    settle();
    EXPECT_EQ(zone->gameRooms().size(), seeded);
    // The seeded table has lost its only player too, yet it is still found under the same name.
    EXPECT_EQ(tableOf(1000, 0), seededTable);
}

}  // namespace
