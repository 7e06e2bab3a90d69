#pragma once

#include <boost/shared_ptr.hpp>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "gameserver/GameplaySettings.h"
#include "gameserver/PlayerAccounts.h"
#include "gameserver/RoundTimings.h"
#include "service/ServiceSimulator.h"
#include "sfs/RoomSnapshot.h"
#include "sfs/RoomVariable.h"
#include "sfs/server/RequestRecord.h"
#include "sfs/tcp/TcpLimits.h"

namespace sim {

class GameZone;

// The game server of the zone "Tolvane", on the game-server transport of this process
// (or over TCP, for clients of other processes).
// The system reaches it only as a client would: the address comes from the service's
// game-server query, the zone login takes the user id and the service's session
// token, and everything else is requests and events.
//
// Every start is a fresh zone: the tables of group "games" are seeded again (a few of
// each type and mode) and nobody is logged in. Clients of a stopped simulator lose
// their connection.
class GameServerSimulator {
public:
    static constexpr int kFirstPort = 9933;

    struct Options {
        std::string host = "127.0.0.1";
        int port = 0;  // 0: the first free port from kFirstPort up, kept across restarts
        // Listens over TCP, for clients of other processes, instead of in this process
        // alone; port 0 then takes an ephemeral port.
        bool overTcp = false;
        // What one TCP client may cost the server before it is cut off.
        sfs::TcpLimits tcpLimits;
        std::string zone = "Tolvane";
        GameplaySettings settings = GameplaySettings::defaults();
        int threeDiceRoomsPerType = 2;
        int oneDieRoomsPerType = 1;
        std::int32_t tableCapacity = 30;
        RoundTimings rounds = RoundTimings::standard();
        // Milliseconds since 1970, what "lastTimeUpdateState" and "timestamp" carry;
        // empty: the system clock.
        std::function<double()> clock;
        // True: rounds move only in advanceRounds(), for tests on a virtual clock.
        bool manualRounds = false;
        // Every request as it reaches the zone, pings included, on the server's thread;
        // for tests that check what a client asked and in which order.
        std::function<void(const sfs::RequestRecord&)> onRequest;
    };

    struct StartResult {
        bool ok = false;
        std::string host;
        int port = 0;
        std::string error;  // why it did not start
    };

    // `service` must outlive the simulator; it is told the address at every start.
    explicit GameServerSimulator(ServiceSimulator& service);
    GameServerSimulator(ServiceSimulator& service, Options options);
    ~GameServerSimulator();
    GameServerSimulator(const GameServerSimulator&) = delete;
    GameServerSimulator& operator=(const GameServerSimulator&) = delete;

    // Fails while running.
    StartResult start();
    void stop();
    bool running() const;
    const std::string& host() const { return options_.host; }
    // The port of the last start; 0 before the first.
    int port() const;
    const GameplaySettings& settings() const { return options_.settings; }

    // Scripting for tests and the runner; each is false when not running or when the
    // room is not a table of the group "games".
    // The user's next zone login is followed by its join to the room, as when the
    // server still has a player seated, so the client goes straight to the table.
    bool seatAtNextLogin(std::int32_t userId, const std::string& roomName);
    // Sets (or, with a null variable, deletes) room variables; every logged-in user
    // hears of it.
    bool setRoomVariables(const std::string& roomName,
                          std::vector<boost::shared_ptr<sfs::RoomVariable>> variables);

    // Runs every phase change due by the clock (rounds move by themselves unless
    // `manualRounds`). False when not running.
    bool advanceRounds();
    // The dice of the room's next reveal, queued after earlier scripted ones: three
    // faces for a three-dice table, one for a one-die table.
    bool setNextRoll(const std::string& roomName, const std::vector<std::int32_t>& dice);
    // The zone's record of the user's coins; nullopt before its first login.
    std::optional<std::int64_t> coinsOf(std::int32_t userId) const;
    // The coins the user has staked in rounds not yet settled; nullopt as for coinsOf.
    std::optional<std::int64_t> stakedOf(std::int32_t userId) const;

    // The tables of group "games" in opening order, with their users; empty when
    // stopped.
    std::vector<sfs::RoomSnapshot> gameRooms() const;
    // True once everything asked of the server has run; false when stopped or when
    // `bound` passed first.
    bool waitIdle(std::chrono::milliseconds bound = std::chrono::seconds(10)) const;

private:
    std::optional<PlayerAccounts::Record> accountOf(std::int32_t userId) const;
    bool listenLocked(GameZone& zone, StartResult& result);

    ServiceSimulator& service_;
    Options options_;
    mutable std::mutex mutex_;
    std::unique_ptr<GameZone> zone_;  // null when stopped
    int port_ = 0;
};

}  // namespace sim
