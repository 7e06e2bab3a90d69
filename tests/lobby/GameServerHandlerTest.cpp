/*
 * Plays the game server against the lobby: the tests push replies, invitations, logouts and
 * disconnects, or tap the quick play button, then check boxes, blocker, running scene and the
 * requests sent. The helpers that push a message call syncServer before they return, so its effect
 * can be checked at once. Scene changes and closing boxes need a further frame. Many tests run a
 * table of rows in one lobby session, so a row has to clear its box, blocker and recorded requests
 * for the next.
 */
#include <boost/make_shared.hpp>
#include <string>
#include <vector>

#include "LobbyFixture.h"
#include "engine/device/UserDefault.h"
#include "engine/testing/FrameDriver.h"
#include "framework/GModuleManager.h"
#include "framework/GSceneManager.h"
#include "framework/ModuleIdDefine.h"
#include "framework/SceneIdDefine.h"
#include "lobby/HomeScene.h"
#include "model/GameInfo.h"
#include "model/GameModel.h"
#include "model/SmartFoxConnection.h"
#include "model/UserInfo.h"
#include "model/UserModel.h"
#include "sfs/ServerMessage.h"
#include "sfs/SmartFox.h"
#include "sfs/UserSnapshot.h"
#include "sfs/UserVariable.h"

namespace lobby_test {
namespace {

const char* const kServerFault =
    "Server gặp trục trặc không thể tạo room. Vui lòng liên hệ với Admin Kivra để fix lỗi này!";
// Scene ids as runningSceneId reports them; the tables have 4 and 5.
constexpr int kMenuScene = 2;
constexpr int kLobbyScene = 3;

// Having no client at all counts as not connected. The local shared_ptr keeps the client alive
// during the check.
bool connected() {
    boost::shared_ptr<sfs::SmartFox> client = SmartFoxConnection::Instance()->client;
    return client && client->IsConnected();
}

class GameServerHandlerTest : public LobbyTest {
protected:
    void showBlocker() {
        GModuleManager::showModuleID(HomeScene::GetScene(), ModuleIdDefine::LOADING_LAYER, false);
    }
    // Sends an extension reply with both fields present, even for error 0, and waits for it to be
    // handled.
    void reply(const std::string& command, std::int32_t error, const std::string& message) {
        auto params = sfs::SFSObject::NewInstance();
        params->PutInt("error", error);
        params->PutUtfString("message", message);
        gameServer().Server().SendExtensionResponse(kUserId, command, params);
        syncServer();
    }
    // The inviter's account name is "200002" and the display name travels as a user variable, so a
    // box that used the wrong one would be noticed. The entry money of 50000 appears in the box as
    // "50.000 Xu".
    void invite(const std::string& inviterName, std::int32_t mode, const std::string& room) {
        sfs::UserSnapshot inviter;
        inviter.id = 200002;
        inviter.name = "200002";
        inviter.variables.push_back(
            boost::make_shared<sfs::UserVariable>("displayname", inviterName));
        auto params = sfs::SFSObject::NewInstance();
        params->PutInt("roombalance", 50000);
        params->PutInt("roomMode", mode);
        params->PutUtfString("roomName", room);
        gameServer().Server().PushToUser(kUserId,
                                         sfs::ServerMessage::Invitation(7, inviter, params));
        syncServer();
    }
    // Does nothing without a box, so rows that expect none can call it too.
    void closeBox() {
        if (!boxUp()) return;
        ASSERT_TRUE(tapBoxYes());
        engine::testing::runFrames(1);
    }
};

TEST_F(GameServerHandlerTest, RefusedJoinsAndCreatesSayWhyAndTakeTheBlockerDown) {
    enterLobbyAndSettle();
    struct Row {
        const char* command;
        std::int32_t error;
        const char* title;  // nullptr: no box
        const char* text;
    };
    // The same code can differ by command: 15 is silent for a create but means a full room for a
    // join, and 12 is the other way round. Error 0 and the silent codes still take the blocker
    // down.
    const Row rows[] = {
        {"create_response", 3, "Thông báo", "Bạn không đủ tiền để tạo bàn"},
        {"create_response", 12, "Lỗi", "Đã đủ số bàn của mức cược này"},
        {"create_response", 1, "Lỗi", kServerFault},
        {"create_response", 15, nullptr, nullptr},
        {"create_response", 0, nullptr, nullptr},
        {"join_response", 4, "Thông báo", "Phòng chơi này có thể đã đóng, bạn không thể vào được"},
        {"join_response", 15, "Thông báo", "Phòng chơi này đã đầy, bạn không thể vào được"},
        {"join_response", 3, "Thông báo", "Bạn không đủ tiền để vào bàn"},
        {"join_response", 1, "Lỗi", kServerFault},
        {"join_response", 12, nullptr, nullptr},
        {"join_response", 0, nullptr, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.command) + " " + std::to_string(row.error));
        // Put up anew for every row, since each of these replies is expected to remove it.
        showBlocker();
        // The server's own text, where the box shows it.
        reply(row.command, row.error,
              row.title && (row.error == 3 || row.error == 12) ? row.text : "ignored");
        EXPECT_FALSE(blockerUp());
        ASSERT_EQ(row.title != nullptr, boxUp());
        // Except for errors 3 and 12 the server sent "ignored", so a match here proves that the
        // lobby used a text of its own.
        if (row.title) {
            EXPECT_EQ(row.title, boxTitle());
            EXPECT_EQ(row.text, boxMessage());
        }
        closeBox();
        EXPECT_EQ(kLobbyScene, runningSceneId()) << "the box only closes";
    }
    // Other replies are not the lobby's.
    showBlocker();
    // Error 3 would bring up a box for a create or a join, so only the command name can keep this
    // reply out.
    reply("bet_response", 3, "x");
    EXPECT_TRUE(blockerUp());
    EXPECT_FALSE(boxUp());
    GModuleManager::hideModuleID(ModuleIdDefine::LOADING_LAYER);
}

TEST_F(GameServerHandlerTest, JoiningAGameRoomLeadsToTheTableOfItsMode) {
    struct Row {
        std::int32_t mode;
        bool isGame;
        int scene;
    };
    // The row for a room that isn't a game has to stay last, because the loop body returns after
    // it. It shares mode 1 with the row before, so only isGame makes the difference.
    for (const Row& row : {Row{0, true, 4}, Row{1, true, 5}, Row{1, false, kLobbyScene}}) {
        SCOPED_TRACE(std::to_string(row.mode) + (row.isGame ? " game" : " other"));
        enterLobbyAndSettle();
        GameRoom table("Ban" + std::to_string(row.mode) + (row.isGame ? "g" : "o"), 1000, row.mode);
        table.isGame = row.isGame;
        table.group = row.isGame ? "games" : "chat";
        const std::int32_t room = addRoom(table);
        gameServer().Server().JoinRoom(kUserId, room);
        syncServer();
        engine::testing::runFrames(1);
        EXPECT_EQ(row.scene, runningSceneId());

        // After the hand-over the lobby hears nothing more; before it, everything.
        gameServer().Server().LogoutUser(kUserId);
        syncServer();
        EXPECT_EQ(!row.isGame, boxUp());
        // The connection is only made again after a game row, as another row follows it.
        if (!row.isGame) return;
        // Back in the zone for the next row.
        SmartFoxConnection::Disconnect();
        connectToZone();
    }
}

// Every row gets a fresh invitation in the same lobby. Accepting must send one join and put up the
// blocker; declining must do neither.
TEST_F(GameServerHandlerTest, AnInvitationIsAcceptedOrDeclined) {
    enterLobbyAndSettle();
    struct Row {
        const char* inviter;
        std::int32_t mode;
        const char* shownName;  // cut to 16 bytes on a character boundary
        const char* modeLabel;
        bool accept;
    };
    // The cut counts UTF-8 bytes. "Trần Thị Ng" takes 15, and the next letter needs three, which
    // would make 18, so the cut falls before it. "Lê Văn Tám" has 13 bytes and stays whole. Mode 1
    // has its own label; modes 0 and 2 share the other.
    for (const Row& row :
         {Row{"Trần Thị Ngọc Ánh", 1, "Trần Thị Ng..", "1 Xí Ngầu", true},
          Row{"Lê Văn Tám", 0, "Lê Văn Tám", "3 Xí Ngầu", false},
          Row{"abcdefghijklmnopqrst", 2, "abcdefghijklmnop..", "3 Xí Ngầu", true}}) {
        SCOPED_TRACE(row.inviter);
        // Otherwise the join of an earlier accepted row would be counted again below.
        gameServer().ClearRequests();
        invite(row.inviter, row.mode, "BanMoi");
        ASSERT_TRUE(boxUp());
        EXPECT_EQ("Thông báo", boxTitle());
        EXPECT_EQ(std::string(row.shownName) + "\nmời bạn vào phòng chơi\n" + row.modeLabel +
                      "\ntiền vào phòng 50.000 Xu !",
                  boxMessage());
        ASSERT_TRUE(row.accept ? tapBoxYes() : tapBoxNo());
        engine::testing::runFrames(1);
        EXPECT_FALSE(boxUp());
        EXPECT_EQ(row.accept, blockerUp());
        const std::vector<sfs::RequestRecord> joins = zoneRequests("join");
        ASSERT_EQ(row.accept ? 1u : 0u, joins.size());
        if (row.accept) {
            EXPECT_EQ("BanMoi", *joins[0].message.params->GetUtfString("roomName"));
            // Refuses the join, which takes the blocker down and brings up a box of its own. Both
            // must be gone before the next invitation.
            reply("join_response", 4, "");
            closeBox();
        }
    }

    // An expired invitation.
    showBlocker();
    // The error arrives while the blocker is up, as it would after an acceptance, and has to
    // remove it.
    gameServer().Server().PushToUser(kUserId,
                                     sfs::ServerMessage::InvitationReplyError(12, "expired"));
    syncServer();
    EXPECT_FALSE(blockerUp());
    EXPECT_EQ("Lỗi", boxTitle());
    EXPECT_EQ("Lời mời gởi đến bạn đã hết hạn.", boxMessage());
}

TEST_F(GameServerHandlerTest, ALoginElsewhereClosesTheConnectionAndGoesBackToTheMenu) {
    // A saved login is stored first, so that the end of the test can show that it survives.
    engine::UserDefault::getInstance()->setIntegerForKey("logedIn", 1);
    engine::UserDefault::getInstance()->setStringForKey("logedInUsername", "nguoichoi01");
    enterLobbyAndSettle();

    gameServer().Server().LogoutUser(kUserId);
    syncServer();
    EXPECT_EQ("Lỗi", boxTitle());
    EXPECT_EQ("Bạn đã đăng nhập từ một thiết bị khác, vui lòng đăng nhập lại", boxMessage());
    // The connection and the user are gone while the box is still up; only the change of scene
    // waits for the button.
    EXPECT_FALSE(connected());
    EXPECT_EQ(0, UserModel::Instance()->getUserInfo()->userId);
    EXPECT_EQ(kLobbyScene, runningSceneId()) << "the box waits for its button";

    ASSERT_TRUE(tapBoxYes());
    engine::testing::runFrames(1);
    EXPECT_EQ(kMenuScene, runningSceneId());
    EXPECT_EQ(1, engine::UserDefault::getInstance()->getIntegerForKey("logedIn"));
    EXPECT_EQ("nguoichoi01",
              engine::UserDefault::getInstance()->getStringForKey("logedInUsername"));
}

// In all four cases the user ends in the menu, disconnected and with user id 0. Only "ban" and
// "kick" put a box in between, which holds the change of scene back until it is tapped.
TEST_F(GameServerHandlerTest, ALostConnectionGoesBackToTheMenuAfterANoticeWhenBannedOrKicked) {
    struct Row {
        const char* reason;
        bool notice;
    };
    for (const Row& row :
         {Row{"ban", true}, Row{"kick", true}, Row{"idle", false}, Row{"unknown", false}}) {
        SCOPED_TRACE(row.reason);
        // Back in, as the menu's login from the saved login would bring the user.
        if (UserModel::Instance()->getUserInfo()->userId == 0) logIn();
        // The row before closed its connection, so each one needs a new one before the lobby is
        // entered.
        connectToZone();
        enterLobbyAndSettle();

        gameServer().Server().DisconnectUser(kUserId, row.reason);
        syncServer();
        EXPECT_EQ(row.notice, boxUp()) << boxTitle() << " / " << boxMessage();
        if (row.notice) {
            EXPECT_EQ("Thông báo", boxTitle());
            EXPECT_EQ("Bạn đã bị mất kết nối", boxMessage());
            EXPECT_EQ(kLobbyScene, runningSceneId());
            ASSERT_TRUE(tapBoxYes());
        }
        // Without a notice this frame alone leads to the menu; with one, the tap above comes
        // first.
        engine::testing::runFrames(1);
        EXPECT_EQ(kMenuScene, runningSceneId());
        EXPECT_FALSE(connected());
        EXPECT_EQ(0, UserModel::Instance()->getUserInfo()->userId);
        // Lets what the menu has started finish, so that it can't run into the next row.
        ASSERT_TRUE(settle());
    }
}

// connectToZone is left out on purpose here: the lobby scene is entered without a connection and
// has to give way to the menu by itself.
TEST_F(GameServerHandlerTest, WithoutAUsableClientTheLobbyListensToNothingAndLogsInAgain) {
    // The connection went while a table was being left.
    GSceneManager::goSceneID(SceneIdDefine::HOME_SCENE);
    engine::testing::runFrames(3);
    EXPECT_EQ(kMenuScene, runningSceneId());
}

// Each row gives the coins and the open rooms, then taps quick play once. The expected outcome is
// one join, one create or the refusal, and never two of them together.
TEST_F(GameServerHandlerTest, QuickJoinPicksTheBusiestOpenRoomOfTheDearestTypeTheCoinsExceed) {
    connectToZone();
    struct Room {
        const char* name;
        std::int32_t minBalanceOfJoin;
        std::int32_t users;
        std::int32_t mode;
    };
    struct Row {
        std::int32_t coins;
        std::vector<Room> rooms;
        const char* join;     // the room asked to join, or
        std::int32_t create;  // the type asked to create (0: neither: the refusal)
    };
    // Coins must exceed the entry money: 20000 is refused where 20001 creates type 1000, and
    // 100000 doesn't open a room asking 100000. A room with 30 users is full, the fullest of the
    // others wins, and on a tie the first one. One full room at 500000 moves the create down to
    // type 5000, while type 5000 gives way to 1000 only with two full rooms.
    const Row rows[] = {
        {20000, {}, nullptr, 0},
        {20001, {}, nullptr, 1000},
        {1500000, {{"Vip", 500000, 29, 0}}, "Vip", 0},
        {1500000, {{"Vip", 500000, 30, 0}}, nullptr, 5000},
        {150000, {{"A", 100000, 10, 0}, {"B", 100000, 29, 0}, {"C", 100000, 30, 0}}, "B", 0},
        {150000, {{"A", 100000, 5, 0}, {"B", 100000, 5, 0}}, "A", 0},
        {150000, {{"A", 100000, 30, 0}}, nullptr, 5000},
        {150000, {{"A", 100000, 30, 0}, {"B", 100000, 30, 0}}, nullptr, 1000},
        {150000, {{"One", 100000, 3, 1}}, "One", 0},
        {100000, {{"A", 100000, 3, 0}}, nullptr, 1000},
    };
    const std::string limits[] = {"1.000 Xu và mức cược tối đa là 50.000 Xu.",
                                  "5.000 Xu và mức cược tối đa là 250.000 Xu.",
                                  "10.000 Xu và mức cược tối đa là 500.000 Xu."};
    // Gives the sentence for a room type; a type other than 1000 and 5000 takes the last one.
    auto limitsOf = [&](std::int32_t type) {
        return limits[type == 1000 ? 0 : type == 5000 ? 1 : 2];
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.coins) + " coins, " + std::to_string(row.rooms.size()) +
                     " rooms");
        // Set before the lobby is entered, so the row's coins are there from the start.
        UserModel::Instance()->getUserInfo()->coin = row.coins;
        enterLobbyAndSettle();
        std::vector<std::int32_t> opened;
        for (const Room& room : row.rooms) {
            // The type variable does not matter: rooms belong to a type by their entry money.
            const std::int32_t id = addRoom({room.name, 1000, room.mode, room.minBalanceOfJoin});
            setUserCount(id, room.users);
            opened.push_back(id);
        }
        // Requests made while entering the lobby must not count as the result of the tap.
        gameServer().ClearRequests();

        ASSERT_TRUE(tap("ButtonPlayNow"));
        ASSERT_TRUE(boxUp());
        EXPECT_EQ("Thông báo", boxTitle());
        if (!row.join && !row.create) {
            EXPECT_EQ("Bạn không đủ điều kiện để vào bất kì phòng chơi nào", boxMessage());
            closeBox();
        } else {
            // Joining rows don't name their type, so it is worked out from the coins: 1500000
            // gives 10000 and 150000 gives 5000. This holds for the joins in this table only; one
            // into a room of type 1000 would need another rule.
            const std::int32_t type = row.join ? 5000 * (row.coins > 500000 ? 2 : 1) : row.create;
            EXPECT_EQ("Bạn sẽ vào bàn chơi với mức cược là " + limitsOf(type), boxMessage());
            ASSERT_TRUE(tapBoxYes());
            engine::testing::runFrames(1);
            EXPECT_FALSE(blockerUp()) << "the quick join puts up no blocker";
        }
        const std::vector<sfs::RequestRecord> joins = zoneRequests("join");
        const std::vector<sfs::RequestRecord> creates = zoneRequests("create");
        // Both counts are checked in every row, so a create sent along with a join is noticed, and
        // so is any request after a refusal.
        ASSERT_EQ(row.join ? 1u : 0u, joins.size());
        ASSERT_EQ(row.create ? 1u : 0u, creates.size());
        if (row.join) {
            EXPECT_EQ(row.join, *joins[0].message.params->GetUtfString("roomName"));
        }
        if (row.create) {
            EXPECT_EQ(row.create, *creates[0].message.params->GetInt("roomType"));
            EXPECT_EQ(1, *creates[0].message.params->GetInt("roomMode"));
        }
        // Rooms left over would be candidates for the next row, and the rows reuse names such as
        // "A".
        for (std::int32_t id : opened) gameServer().Server().RemoveRoom(id);
        syncServer();
    }
}

TEST_F(GameServerHandlerTest, QuickCreateIsOneDieOnlyWhenTheServerSaysSoAndNoSendsNothing) {
    struct Row {
        std::int32_t active1hot;
        std::int32_t mode;
    };
    // Only the value 1 gives mode 1; 0 and -1 both give mode 0.
    for (const Row& row : {Row{1, 1}, Row{-1, 0}, Row{0, 0}}) {
        SCOPED_TRACE(row.active1hot);
        // Changed before the lobby is entered again, so each row runs with its own value.
        GameModel::Instance()->getGameInfo()->active1hot = row.active1hot;
        enterLobbyAndSettle();
        gameServer().ClearRequests();

        ASSERT_TRUE(tap("ButtonPlayNow"));
        // Declined first, then accepted in the same lobby: the No must send nothing and must leave
        // the button usable for a second try.
        ASSERT_TRUE(tapBoxNo());
        engine::testing::runFrames(1);
        EXPECT_FALSE(boxUp());
        EXPECT_TRUE(zoneRequests("create").empty());

        ASSERT_TRUE(tap("ButtonPlayNow"));
        ASSERT_TRUE(tapBoxYes());
        const std::vector<sfs::RequestRecord> creates = zoneRequests("create");
        // Exactly one create, so the declined try hasn't left a request that is sent later.
        ASSERT_EQ(1u, creates.size());
        // The test opens no rooms, so the tap leads to a create and not a join, here of the
        // dearest type.
        EXPECT_EQ(10000, *creates[0].message.params->GetInt("roomType"));
        EXPECT_EQ(row.mode, *creates[0].message.params->GetInt("roomMode"));
    }
}

}  // namespace
}  // namespace lobby_test
