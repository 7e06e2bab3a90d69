#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "gameserver/RoomLimits.h"
#include "sfs/RoomVariable.h"
#include "sfs/server/ZoneServer.h"

namespace sim {

// The tables of the room group "games" as the lobby's rules see them: each room's
// name, type and mode, and the users given a seat there.
//
// The server applies its operations after the handler's call returns, so a room just
// opened or a join just granted is not yet in the server's answers; this catalogue
// knows them at once, which keeps two quick requests from both taking the last room
// or the last seat. Thread-safe.
class GameRooms {
public:
    static constexpr const char* kGroup = "games";

    struct Entry {
        std::int32_t id = -1;
        std::string name;
        std::int32_t type = 0;
        std::int32_t mode = 0;
    };

    explicit GameRooms(std::int32_t capacity) : capacity_(capacity) {}

    std::int32_t capacity() const { return capacity_; }

    // Creates the room on the server, with the variables the lobby reads and `more`;
    // `seatedFirst` has its seat there from the start, its join still to be asked.
    Entry open(sfs::ZoneServer& server, std::int32_t type, std::int32_t mode,
               const RoomLimits& limits,
               std::vector<boost::shared_ptr<sfs::RoomVariable>> more = {},
               std::optional<std::int32_t> seatedFirst = std::nullopt);
    // Removes the room from the server when nobody has a seat there; false otherwise.
    bool closeIfEmpty(sfs::ZoneServer& server, std::int32_t roomId);

    std::optional<Entry> byName(const std::string& name) const;
    std::optional<Entry> byId(std::int32_t id) const;
    std::vector<Entry> all() const;
    std::int32_t count(std::int32_t type, std::int32_t mode) const;

    // Users in the room, counting those whose join is still on its way. On the server
    // thread only, where the server answers at once.
    std::int32_t occupancy(const sfs::ZoneServer& server, std::int32_t roomId) const;
    // Records the seat of a join about to be asked; false, recording nothing, for a room
    // that is closed.
    bool reserve(std::int32_t roomId, std::int32_t userId);
    // Reserves the seat and asks the server to join the user; false, doing nothing, for
    // a room that is closed.
    bool seat(sfs::ZoneServer& server, std::int32_t roomId, std::int32_t userId);
    void leave(std::int32_t roomId, std::int32_t userId);
    // True while the room has a user given a seat there.
    bool occupied(std::int32_t roomId) const;
    // The rooms where the user has a seat, joins on their way included.
    std::vector<std::int32_t> tablesOf(std::int32_t userId) const;
    void leaveAll(std::int32_t userId);

private:
    struct Room {
        Entry entry;
        std::set<std::int32_t> seated;
    };

    const Room* findLocked(std::int32_t id) const;

    const std::int32_t capacity_;
    mutable std::mutex mutex_;
    std::vector<Room> rooms_;  // in opening order
    std::int32_t nextNumber_ = 1;
};

}  // namespace sim
