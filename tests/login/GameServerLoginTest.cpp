/*
 * Follows the automatic login from the saved account through the game-server address, the
 * connection, the zone login and the load_config reply to the scene where it ends. Each test
 * scripts one stage to succeed, refuse or break before it launches, then steps frames until a
 * status line, a box or a pending scene switch appears. SmartFoxConnection, GameplayConfig and the
 * static text pointers of MenuLoginGameServerLayer are shared by the whole process. A test that
 * launches several times therefore calls restart() between starts and removes the rooms it made on
 * the server.
 */
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>
#include <string>
#include <vector>

#include "LoginFlowFixture.h"
#include "android/HostPeer.h"
#include "engine/device/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/ui/Text.h"
#include "framework/GScene.h"
#include "framework/GSceneID.h"
#include "framework/GlobalSetting.h"
#include "login/MenuLoginGameServerLayer.h"
#include "login/MenuScene.h"
#include "model/GameInfo.h"
#include "model/GameModel.h"
#include "model/GameplayConfig.h"
#include "model/SmartFoxConnection.h"
#include "model/UserInfo.h"
#include "model/UserModel.h"
#include "sfs/ClientDisconnectionReason.h"
#include "sfs/RoomVariable.h"
#include "sfs/SmartFox.h"
#include "sfs/server/RoomSettings.h"

namespace login_test {
namespace {

// The same text serves two places: the error line while connections are retried, and the box when
// the login is given up.
const char* const kCannotLogIn = "Không thể đăng nhập\nLý do: Không thể kết nối tới server game";

// Ids of the scenes that a login can lead to. The 2 written out in the tests is the menu scene,
// where the login runs.
constexpr int kLobby = 3;
constexpr int kThreeDiceTable = 4;
constexpr int kOneDieTable = 5;

std::string status() {
    engine::ui::Text* line = MenuLoginGameServerLayer::m_txtStatus;
    return line ? line->getString() : "<none>";
}

std::string errorLine() {
    engine::ui::Text* line = MenuLoginGameServerLayer::m_txtError;
    return line ? line->getString() : "<none>";
}

// Returns a counted pointer, so a test that stores it keeps that client alive. A later client then
// cannot reuse its address, which makes the pointer comparisons below reliable.
boost::shared_ptr<sfs::SmartFox> client() {
    return SmartFoxConnection::Instance()->client;
}

class GameServerLoginTest : public LoginFlowTest {
protected:
    // The next start logs in by itself as kPlayer.
    void SetUp() override {
        LoginFlowTest::SetUp();
        // Comes after the base set-up and before any launch, because every test starts the game
        // itself and may script the servers first.
        GlobalSetting::getInstance()->saveLogInInfo(UserLoginType::ACCOUNT, kPlayer,
                                                    kPlayerPassword);
    }
    // Steps until a scene switch is pending and gives its scene id (0 when none comes).
    int waitForSwitch() {
        // Looks at the pending scene rather than the running one, so the login layer is still
        // there and its status and error lines can be read afterwards. The result is also 0 when
        // the next scene is not a GScene or has no id, which matches none of the expected scenes.
        engine::Director* director = engine::Director::getInstance();
        if (!stepUntil([director] { return director->getNextScene() != nullptr; })) return 0;
        auto* next = dynamic_cast<GScene*>(director->getNextScene());
        return next && next->sceneId ? next->sceneId->id : 0;
    }
    bool waitForStatus(const std::string& text) {
        return stepUntil([&text] { return status() == text; });
    }
    // A running total of the login requests the server has recorded. A test that launches more
    // than once compares it with a count taken before the start.
    size_t zoneLogins() { return gameServer().Requests(sfs::ClientMessage::Kind::LOGIN).size(); }
    // Lets the game server finish what it was asked, then runs a frame to deliver it.
    void deliver() {
        // The order matters: the server has to finish first, otherwise the single frame could pass
        // before its message is there to be delivered.
        ASSERT_TRUE(gameServer().WaitIdle());
        stepSeconds(1.0 / 60);
    }
};

TEST_F(GameServerLoginTest, ConfigurationFillsGameplayConfigAndOpensTheLobby) {
    // Set to something other than the starting value 2, so that the check below would notice a
    // configuration that resets the mode.
    GameplayConfig::roomMode = 0;
    launch();
    ASSERT_EQ(kLobby, waitForSwitch());
    EXPECT_EQ("Đăng nhập thành công...", status());
    EXPECT_EQ("", errorLine());
    EXPECT_EQ((std::vector<std::int32_t>{1000, 5000}), *GameplayConfig::ROOM_TYPES);
    ASSERT_NE(nullptr, GameplayConfig::ROOM_CONFIGS_ONE.at(2000));
    EXPECT_EQ(5, GameplayConfig::CHAT_MESSAGE_TIME);
    EXPECT_FLOAT_EQ(3.5f, GameplayConfig::x3WIN);
    EXPECT_EQ(0, GameplayConfig::roomMode);

    const auto requests = gameServer().ExtensionRequests("load_config");
    ASSERT_EQ(1u, requests.size());
    EXPECT_EQ(-1, requests[0].message.roomId) << "a zone command";
    // The request carries an empty parameter object, not a missing one, so its size can be read.
    EXPECT_EQ(0u, requests[0].message.params->Size());

    const GameInfo& info = *GameModel::Instance()->getGameInfo();
    EXPECT_EQ(kGameHost, info.host);
    EXPECT_EQ(kGamePort, info.port);
    EXPECT_EQ("1.33", info.appVersion) << "the held app version survives the reply";
}

TEST_F(GameServerLoginTest, RefusedConnectionsAreRetriedEveryTwoSecondsWithAFreshClient) {
    gameServer().SetAcceptConnections(false);
    launch();
    // Holding every client keeps its address taken, so two different attempts cannot look like the
    // same pointer.
    std::vector<boost::shared_ptr<sfs::SmartFox>> clients;
    for (int failure = 0; failure < 3; ++failure) {
        SCOPED_TRACE(failure);
        ASSERT_TRUE(waitForStatus("Đang kết nối lại..."));
        EXPECT_EQ(kCannotLogIn, errorLine());
        clients.push_back(client());
        // Measured on the Director's clock, which advances with the stepped frames, so the delay
        // does not depend on how fast the test machine runs.
        const double failedAt = engine::Director::getInstance()->getTotalTime();
        // Stops just short of the two-second delay to show that the retry does not come early. The
        // loop after it finds the moment of the change, and 0.05 s leaves room for the length of a
        // frame.
        stepSeconds(1.9);
        EXPECT_EQ(clients.back(), client()) << "no attempt before 2 s";
        ASSERT_TRUE(stepUntil([&clients] { return client() != clients.back(); }));
        EXPECT_NEAR(2.0, engine::Director::getInstance()->getTotalTime() - failedAt, 0.05);
        EXPECT_EQ(kCannotLogIn, errorLine()) << "the error stays until a connection succeeds";
    }
    // The loop above compares neighbours only; this also rules out that the third attempt goes
    // back to the first client.
    for (size_t i = 0; i < clients.size(); ++i) {
        for (size_t j = i + 1; j < clients.size(); ++j) EXPECT_NE(clients[i], clients[j]);
    }

    gameServer().SetAcceptConnections(true);
    // Accepting connections is enough to recover: the next retry runs by itself, without a tap,
    // and clears the error line.
    ASSERT_EQ(kLobby, waitForSwitch());
    EXPECT_EQ("", errorLine());
}

TEST_F(GameServerLoginTest, RefusedZoneLoginGoesBackToTheMenuWithoutTryingAgain) {
    gameServer().SetLoginScript([](const sfs::LoginAttempt&) {
        return sfs::LoginResult::Refuse(2, "Phiên đăng nhập đã hết hạn");
    });
    // Launches without settling, since the box and the blocker are awaited together below.
    launch();
    // The push-token call sent with the connection keeps the blocker (and its hold on every
    // touch) up until it is answered.
    ASSERT_TRUE(stepUntil([] { return boxUp() && !blockerUp(); }));
    EXPECT_EQ("Thông báo", boxTitle());
    EXPECT_EQ(kCannotLogIn, boxMessage());
    // The server's own reason goes to the tracking event only; the player sees the general text
    // checked above.
    EXPECT_EQ(std::vector<std::string>{"Phiên đăng nhập đã hết hạn"},
              peerTexts("AFTrackingEvent", "value"));
    const auto tracked =
        android::HostPeer::instance().messagesNamed("TrackingGoogleAnalyticCustom");
    ASSERT_EQ(1u, tracked.size());
    EXPECT_EQ("userloginerror", tracked[0].textParam("label").value_or(""));
    // Three seconds is longer than the two-second retry delay, so a retry that was wrongly
    // scheduled would have happened by now.
    stepSeconds(3.0);
    EXPECT_EQ(1u, zoneLogins()) << "no new attempt";

    // Kept for comparison only. Confirming the box replaces the menu scene, so this pointer must
    // not be dereferenced afterwards.
    const MenuScene* first = MenuScene::GetScene();
    ASSERT_TRUE(tapBoxYes());
    stepSeconds(0.1);
    EXPECT_FALSE(client()->IsConnected());
    EXPECT_EQ("", UserModel::Instance()->getUserInfo()->userName) << "the user is reset";
    ASSERT_NE(first, MenuScene::GetScene());
    EXPECT_EQ(MenuScene::GetScene(), running());

    // A fresh menu, left to the player: the saved login is kept but not tried on its own.
    stepSeconds(0.3);
    ASSERT_TRUE(settle());
    EXPECT_FALSE(boxUp());
    EXPECT_NE(nullptr, node("LayerMenuHome"));
    EXPECT_EQ(nullptr, node("LayerLoginGameServer"));
    // The saved login outlives the reset of the user, so the next real start can use it again.
    EXPECT_EQ(1, engine::UserDefault::getInstance()->getIntegerForKey("logedIn"));
    EXPECT_EQ(1u, zoneLogins());
}

// A refused game-server address: the message stands on the menu scene the user is sent back
// to, and that menu waits for the player.
TEST_F(GameServerLoginTest, RefusedAddressShowsItsMessageOnTheNewMenu) {
    service().injectRawReply("GetSmartFoxInfo",
                             {R"({"status":0,"code":"5","msg":"Máy chủ đang bảo trì"})"});
    launchAndSettle();
    stepSeconds(0.3);
    ASSERT_TRUE(settle());
    ASSERT_TRUE(boxUp());
    EXPECT_EQ("Thông báo", boxTitle());
    EXPECT_EQ("Máy chủ đang bảo trì", boxMessage());
    EXPECT_EQ(nullptr, node("LayerLoginGameServer"));
    // The refusal comes before any connection, so the game server sees no login at all.
    EXPECT_EQ(0u, zoneLogins());
    // Going back also drops the session of the account login that had succeeded before the address
    // was refused.
    EXPECT_EQ("", UserModel::Instance()->getUserInfo()->sessionToken);
}

// An address request that ends with no usable reply never calls back: the player is asked
// whether to try again, which reaches the lobby, or to go back to the login menu.
TEST_F(GameServerLoginTest, AddressThatNeverComesAsksToTryAgainOrGoBack) {
    for (const bool tryAgain : {true, false}) {
        SCOPED_TRACE(tryAgain ? "try again" : "back");
        restart();
        // Taken on each pass, because the first pass ends in the lobby and adds a login to the
        // total.
        const size_t loginsBefore = zoneLogins();
        // The injected text spoils one request only. The second request gets the normal reply,
        // which is how trying again can reach the lobby.
        service().injectRawReply("GetSmartFoxInfo", {"not a reply"});
        launch();
        ASSERT_TRUE(stepUntil([] { return status() == "Đang kiểm tra phiên bản..."; }));
        ASSERT_TRUE(settle());
        // Brackets the waiting time: no box after 20 s, but one after 21.5 s in total. A change to
        // the limit has to stay inside this window or move both numbers.
        stepSeconds(20.0);
        EXPECT_FALSE(boxUp()) << "the request's own limit comes first";
        stepSeconds(1.5);
        ASSERT_TRUE(boxUp());
        EXPECT_EQ("Không nhận được địa chỉ máy chủ game.\nBạn có muốn thử lại không?",
                  boxMessage());
        EXPECT_EQ("Không nhận được địa chỉ máy chủ game", errorLine());
        if (tryAgain) {
            ASSERT_TRUE(tapBoxYes());
            ASSERT_EQ(kLobby, waitForSwitch());
            continue;
        }
        ASSERT_TRUE(tapBoxNo());
        ASSERT_TRUE(stepUntil([] { return node("LayerLoginGameServer") == nullptr; }));
        ASSERT_TRUE(settle());
        EXPECT_EQ(2, runningSceneId());
        EXPECT_TRUE(onScreen("Đăng nhập")) << "the login menu";
        // Going back must not have reached the zone login, as no address was ever received.
        EXPECT_EQ(loginsBefore, zoneLogins());
    }
}

// A connection lost during the zone login is tried again, as a failed connection is.
TEST_F(GameServerLoginTest, ConnectionLostDuringTheLoginIsTriedAgain) {
    // The group is "lobby" rather than "games", so the room does not count as a table and the
    // login neither enters a table nor moves on to the lobby.
    sfs::RoomSettings room;
    room.name = "phong-cho";
    room.groupId = "lobby";
    const std::int32_t roomId = gameServer().Server().CreateRoom(room);
    sfs::ZoneServer* server = &gameServer().Server();
    int attempts = 0;
    // Counts attempts to treat the first one differently. It is held in the room, which leaves
    // time to cut the connection; the second joins no room and therefore ends in the lobby.
    gameServer().SetLoginScript([server, roomId, &attempts](const sfs::LoginAttempt& attempt) {
        const std::int32_t userId = std::atoi(attempt.userName.c_str());
        // The first login is held in a room that is not a table, where it stays.
        if (++attempts == 1) server->JoinRoom(userId, roomId);
        return sfs::LoginResult::Accept(attempt.userName, userId);
    });
    launch();
    // Both conditions are needed: the request shows that the login was accepted, and the joined
    // room shows that the client knows where it is held. The half second after it lets the
    // configuration reply arrive as well.
    ASSERT_TRUE(stepUntil([this] {
        return !gameServer().ExtensionRequests("load_config").empty() && client() &&
               !client()->JoinedRooms().empty();
    }));
    stepSeconds(0.5);
    // Keeps the first client alive, so the comparison after the retry cannot be misled by a reused
    // address.
    const boost::shared_ptr<sfs::SmartFox> first = client();
    gameServer().Server().DisconnectUser(kPlayerId, sfs::ClientDisconnectionReason::UNKNOWN);
    ASSERT_TRUE(stepUntil([] { return errorLine() == "Không kết nối được tới máy chủ Game"; }));
    EXPECT_EQ("Đang kết nối lại...", status());
    ASSERT_EQ(kLobby, waitForSwitch());
    EXPECT_NE(first, client()) << "a fresh client";
    EXPECT_EQ(2, attempts);
    // The room belongs to the server and not to the client that was lost, so the test removes it
    // itself.
    gameServer().Server().RemoveRoom(roomId);
}

TEST_F(GameServerLoginTest, MalformedConfigurationIsNotAppliedAndLeadsBackToTheMenu) {
    auto reply = configReply();
    // Swaps the three-dice limits for an empty object while roomType still lists 1000 and 5000.
    // Two listed types without limits make the whole reply unusable.
    reply->GetSFSObject("data")->PutSFSObject("roomConfig", sfs::SFSObject::NewInstance());
    answerConfig(reply);
    launch();
    // Unlike a lost connection, a bad configuration is not retried: it ends in the same box as a
    // refused login.
    ASSERT_TRUE(stepUntil([] { return boxUp() && !blockerUp(); }));
    EXPECT_EQ(kCannotLogIn, boxMessage());
    EXPECT_TRUE(GameplayConfig::ROOM_TYPES->empty());
    EXPECT_TRUE(GameplayConfig::ROOM_CONFIGS_ONE.empty()) << "nothing of it is taken";
    EXPECT_EQ(0, GameplayConfig::CHAT_MESSAGE_TIME);
    EXPECT_EQ(0.f, GameplayConfig::x2WIN);
    EXPECT_EQ(2, runningSceneId());

    ASSERT_TRUE(tapBoxYes());
    stepSeconds(0.1);
    // The connection had succeeded, so confirming the box has to close it as well.
    EXPECT_FALSE(client()->IsConnected());
    EXPECT_EQ(2, runningSceneId());
}

// Where the login ends is decided by the rooms the server still holds the user in.
TEST_F(GameServerLoginTest, JoinedRoomDecidesWhereTheLoginEnds) {
    // Only a room of the group "games" leads to a table. Mode 1 opens the one-die table; 0, 7 and
    // a missing mode all open the three-dice table. withMode tells a missing variable from one
    // that holds 0.
    struct Case {
        const char* name;
        const char* group;  // nullptr: no room
        bool withMode;
        std::int32_t mode;
        int scene;  // 2: stays on the login screen
    };
    const Case cases[] = {
        {"no room", nullptr, false, 0, kLobby},
        {"one-die table", "games", true, 1, kOneDieTable},
        {"three-dice table", "games", true, 0, kThreeDiceTable},
        {"another mode", "games", true, 7, kThreeDiceTable},
        {"a table without its mode", "games", false, 0, kThreeDiceTable},
        {"a room of another group", "lobby", true, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        // Stays negative when the case has no room, which the login script below takes as the sign
        // to join nothing.
        std::int32_t roomId = -1;
        if (c.group) {
            sfs::RoomSettings room;
            room.name = std::string("room-") + c.name;
            room.groupId = c.group;
            // Set for the "lobby" case too, so the group name and not this flag is what tells the
            // rooms apart.
            room.isGame = true;
            if (c.withMode)
                room.variables.push_back(boost::make_shared<sfs::RoomVariable>("roomMode", c.mode));
            roomId = gameServer().Server().CreateRoom(room);
        }
        sfs::ZoneServer* server = &gameServer().Server();
        // Joins the room before accepting, so the user is already held there when the login
        // completes. The id is captured by value because each case has its own.
        gameServer().SetLoginScript([server, roomId](const sfs::LoginAttempt& attempt) {
            const std::int32_t userId = std::atoi(attempt.userName.c_str());
            if (roomId >= 0) server->JoinRoom(userId, roomId);
            return sfs::LoginResult::Accept(attempt.userName, userId);
        });
        launch();
        if (c.scene != 2) {
            ASSERT_EQ(c.scene, waitForSwitch());
            EXPECT_EQ(c.group ? "Đăng nhập vào bàn chơi..." : "Đăng nhập thành công...", status());
            EXPECT_EQ("", errorLine());
            // Removed before the next case, which creates its own room and must not find the user
            // still held in this one.
            if (c.group) gameServer().Server().RemoveRoom(roomId);
            continue;
        }
        ASSERT_TRUE(stepUntil([this] {
            return !gameServer().ExtensionRequests("load_config").empty() && client() &&
                   !client()->JoinedRooms().empty();
        }));
        // Leaves a second in which a scene switch could come, to show that the login really waits
        // here.
        stepSeconds(1.0);
        EXPECT_EQ(2, runningSceneId());
        EXPECT_EQ("Đang đăng nhập tài khoản...", status());
        EXPECT_EQ("", errorLine());

        // Still listening: another command changes nothing, a lost connection is told.
        gameServer().Server().SendExtensionResponse(kPlayerId, "other_command",
                                                    sfs::SFSObject::NewInstance());
        deliver();
        EXPECT_EQ("Đang đăng nhập tài khoản...", status());
        // The listeners of the waiting login are still attached, so losing the connection sets the
        // error line while the menu scene keeps running.
        gameServer().Server().DisconnectUser(kPlayerId, sfs::ClientDisconnectionReason::UNKNOWN);
        ASSERT_TRUE(stepUntil([] { return errorLine() == "Không kết nối được tới máy chủ Game"; }));
        EXPECT_EQ(2, runningSceneId());
        gameServer().Server().RemoveRoom(roomId);
    }
}

}  // namespace
}  // namespace login_test
