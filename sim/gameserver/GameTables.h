#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "gameserver/GameRooms.h"
#include "gameserver/GameplaySettings.h"
#include "gameserver/PlayHistory.h"
#include "gameserver/PlayerAccounts.h"
#include "gameserver/RoundTimings.h"
#include "gameserver/TableRound.h"
#include "gameserver/TableSeats.h"
#include "sfs/server/ExtensionCall.h"
#include "sfs/server/ZoneServer.h"

namespace sim {

// The rounds of every table of the zone, on one clock. With the ticking started a
// thread of its own moves the rounds on; without it they move only when advance()
// is called, which is how tests drive them from a virtual clock. Room-level
// commands run on the server thread; both meet under one lock. Thread-safe.
class GameTables {
public:
    // Milliseconds since 1970.
    using Clock = std::function<double()>;

    // `server` may be constructed later; nothing uses it before open() or ticking.
    GameTables(sfs::ZoneServer& server, GameRooms& rooms, PlayerAccounts& accounts,
               const GameplaySettings& settings, RoundTimings timings, Clock clock);
    ~GameTables();
    GameTables(const GameTables&) = delete;
    GameTables& operator=(const GameTables&) = delete;

    static double systemClockMs();

    // A new room of the group "games" with its round. A table a player creates has the
    // creator's seat from the start and closes once it is empty with nothing at stake.
    GameRooms::Entry open(std::int32_t type, std::int32_t mode, const RoomLimits& limits,
                          std::optional<std::int32_t> creator = std::nullopt);
    // A room-level command; commands the tables do not play go unanswered.
    void handle(const sfs::ExtensionCall& call);
    // The player left the room: its seat, or the house, becomes free. On the server
    // thread.
    void userLeft(std::int32_t roomId, const std::string& playerId);
    // Runs every phase change due by the clock.
    void advance();
    void startTicking();
    // Joins the ticking thread; rounds stand still after it.
    void stop();

    // False when the room is no table or the roll does not fit its mode.
    bool scriptRoll(const std::string& roomName, const std::vector<std::int32_t>& dice);
    double now() const { return clock_(); }
    // The rounds each user played at these tables.
    PlayHistory& history() { return history_; }

private:
    void answerTimestamp(const sfs::ExtensionCall& call) const;
    // Under mutex_: the user is a house, registered or paying, at a table other than roomId.
    bool housesElsewhere(std::int32_t roomId, std::int32_t userId) const;
    // Under mutex_: closes a created table nobody sits at whose round holds no coins.
    void closeIfDone(std::int32_t roomId);

    sfs::ZoneServer& server_;
    GameRooms& rooms_;
    PlayerAccounts& accounts_;
    const GameplaySettings& settings_;
    const RoundTimings timings_;
    const Clock clock_;
    PlayHistory history_;

    mutable std::mutex mutex_;  // guards the rounds; taken before the rooms' lock
    std::map<std::int32_t, std::unique_ptr<TableRound>> tables_;  // by room id
    std::map<std::int32_t, TableSeats> seats_;                    // by room id
    std::set<std::int32_t> created_;                               // players' tables
    std::uint32_t nextSeed_;

    std::mutex tickMutex_;
    std::condition_variable tickWake_;
    bool stopping_ = false;
    std::thread ticker_;
};

}  // namespace sim
