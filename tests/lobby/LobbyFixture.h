#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "support/PictureServer.h"
#include "service/ServiceSimulator.h"
#include "sfs/SFSObject.h"
#include "sfs/server/RequestRecord.h"
#include "sfs/testing/TestServer.h"
#include "support/ScratchFolder.h"
#include "support/ScreenTest.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

class GModuleID;

namespace lobby_test {

using test_support::PictureServer;

constexpr const char* kGameHost = "127.0.0.1";
constexpr int kGamePort = 19433;
constexpr std::int32_t kUserId = 100001;

// The limits of one room type, as the gameplay configuration holds them.
struct Limits {
    std::int32_t type;
    std::int32_t minBet;
    std::int32_t maxBet;
    std::int32_t maxInstance;
    std::int32_t minBalanceOfJoin;
};

// A room of the group "games" as the game server opens it.
struct GameRoom {
    GameRoom(std::string roomName, std::int32_t roomType = 1000, std::int32_t roomMode = 0,
             std::int32_t entryMoney = 20000)
        : name(std::move(roomName)), type(roomType), mode(roomMode), minBalanceOfJoin(entryMoney) {}

    std::string name;
    std::int32_t type;
    std::int32_t mode;
    std::int32_t minBalanceOfJoin;
    std::string dealer;
    double dealerBalance = 0;
    std::string dealerAvatar;
    bool isGame = true;
    std::string group = "games";
};

// The lobby as a logged-in user meets it: a fresh engine and writable folder, the service
// simulator over real HTTP as the service's base address with the seeded player "nguoichoi01"
// logged in, a picture host for avatars, a scriptable game server at kGameHost:kGamePort with
// the user logged into its zone through the connection object, the gameplay configuration of
// three room types, and the lobby scene entered the way the game-server login hands over.
// Frames run on the virtual clock; waiting for HTTP exchanges and the game server's thread is a
// bounded poll that steps the director.
class LobbyTest : public test_support::ScreenTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The seeded player logs into the service: a session and the account in the user record.
    void logIn();
    // Connects the client and logs into the zone, then removes every listener, as the
    // game-server login screen does before it hands over.
    void connectToZone();
    // connectToZone when no client is logged in, then the lobby scene, run for one frame. The
    // seeded start-up announcement is answered without its popup unless `startUpNotice`.
    void enterLobby(bool startUpNotice = false);
    // enterLobby, then the start-up calls (they start within 0.5 s) until all are answered.
    void enterLobbyAndSettle(bool startUpNotice = false);
    // The service's next reply to `call` (a method name or a tag) is `body`.
    void answer(const std::string& call, const std::string& body);
    // The service's next request of `call` ends with nothing its branch can read: a failed
    // exchange (a gateway's error page) or, with `unreadable`, a body that is not its JSON.
    void answerNothing(const std::string& call, bool unreadable = false);

    // Everything asked of the game server has run and its events have reached the lobby.
    void syncServer();

    // Opens a room on the game server; its id.
    std::int32_t addRoom(const GameRoom& room);
    // The client sees `count` users in the room.
    void setUserCount(std::int32_t roomId, std::int32_t count);
    // The zone requests of `command` the game server received, in order.
    std::vector<sfs::RequestRecord> zoneRequests(const std::string& command) const;
    // The game server answers `command` with `reply` carrying {"error", "message"}.
    void answerZoneCommand(const std::string& command, const std::string& reply, std::int32_t error,
                           const std::string& message = "");

    static void setRoomTypes(const std::vector<Limits>& threeDice,
                             const std::vector<Limits>& oneDie);

public:
    // The module of `id` stands initialised under the lobby scene.
    static bool shownInLobby(GModuleID* id);

protected:
    PictureServer& pictures() { return *pictures_; }
    sim::ServiceSimulator& service() { return *service_; }
    sfs::testing::TestServer& gameServer() { return *gameServer_; }

private:
    test_support::ScratchFolder folder_;
    std::unique_ptr<sim::ServiceSimulator> service_;
    std::unique_ptr<PictureServer> pictures_;
    std::unique_ptr<sfs::testing::TestServer> gameServer_;
};

}  // namespace lobby_test
