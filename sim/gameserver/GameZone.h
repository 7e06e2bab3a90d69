#pragma once

#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "gameserver/SenderRateLimit.h"
#include "gameserver/GameRooms.h"
#include "gameserver/GameTables.h"
#include "gameserver/GameplaySettings.h"
#include "gameserver/LobbyCommands.h"
#include "gameserver/LobbyUserList.h"
#include "gameserver/PlayerAccounts.h"
#include "gameserver/RoundTimings.h"
#include "service/ServiceSimulator.h"
#include "sfs/RoomSnapshot.h"
#include "sfs/RoomVariable.h"
#include "sfs/UserVariable.h"
#include "sfs/server/ZoneHandler.h"
#include "sfs/server/ZoneServer.h"

namespace sim {

// One run of the zone: the server and its logic. Logins are checked against the
// service's sessions; zone commands are answered here and in LobbyCommands.
class GameZone : private sfs::ZoneHandler {
public:
    // LOGIN_ERROR "errorCode" of a login whose user id and session token the service
    // does not know together.
    static constexpr std::int32_t kErrorSessionRefused = 3;

    // An empty `clock` is the system's. With `tickRounds` the rounds run by
    // themselves; without it only advanceRounds() moves them.
    GameZone(const std::string& zone, ServiceSimulator& service, GameplaySettings settings,
             std::int32_t tableCapacity, RoundTimings timings, GameTables::Clock clock,
             bool tickRounds, std::function<void(const sfs::RequestRecord&)> onRequest = {});
    ~GameZone() override;
    GameZone(const GameZone&) = delete;
    GameZone& operator=(const GameZone&) = delete;

    bool listen(const std::string& host, int port) { return server_.Listen(host, port); }
    int listenTcp(const std::string& host, int port, std::string& error,
                  const sfs::TcpLimits& limits) {
        return server_.ListenTcp(host, port, error, limits);
    }
    void close();
    sfs::ZoneServer& server() { return server_; }
    const GameplaySettings& settings() const { return settings_; }

    // Opens the given number of tables of every type in each mode.
    void seedRooms(int threeDicePerType, int oneDiePerType);

    // False for a room not of the group "games".
    bool seatAtNextLogin(std::int32_t userId, const std::string& roomName);
    bool setRoomVariables(const std::string& roomName,
                          std::vector<boost::shared_ptr<sfs::RoomVariable>> variables);
    // In opening order, with their users.
    std::vector<sfs::RoomSnapshot> gameRooms() const;
    void advanceRounds() { tables_.advance(); }
    bool scriptRoll(const std::string& roomName, const std::vector<std::int32_t>& dice) {
        return tables_.scriptRoll(roomName, dice);
    }
    std::optional<PlayerAccounts::Record> account(std::int32_t userId) const {
        return accounts_.get(userId);
    }

private:
    void OnRequest(const sfs::RequestRecord& record) override;
    sfs::LoginResult OnLogin(const sfs::LoginAttempt& attempt) override;
    void OnExtensionRequest(sfs::ZoneServer& server, const sfs::ExtensionCall& call) override;
    void OnUserExitRoom(sfs::ZoneServer& server, const sfs::UserSnapshot& user,
                        std::int32_t roomId) override;
    void OnUserRemoved(sfs::ZoneServer& server, const sfs::UserSnapshot& user) override;
    void OnSetUserVariables(const sfs::UserSnapshot& user,
                            std::vector<boost::shared_ptr<sfs::UserVariable>>& variables) override;
    bool OnPublicMessage(const sfs::UserSnapshot& user, std::int32_t roomId, const std::string& text) override;

    void sendConfig(sfs::ZoneServer& server, std::int32_t userId);

    ServiceSimulator& service_;
    const GameplaySettings settings_;
    GameRooms rooms_;
    PlayerAccounts accounts_;
    // Before tables_, which takes the clock over.
    SenderRateLimit chat_;
    SenderRateLimit invitations_;
    GameTables tables_;
    LobbyCommands lobby_;
    LobbyUserList lobbyUsers_;
    std::mutex seatsMutex_;
    std::map<std::int32_t, std::int32_t> seatsAtLogin_;  // user id to room id
    const std::function<void(const sfs::RequestRecord&)> onRequest_;

    sfs::ZoneServer server_;  // last: its thread stops before the rest goes
};

}  // namespace sim
