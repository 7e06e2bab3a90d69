/*
 * Keeps the list of open tables and of who holds a seat at each, ahead of the server's own room
 * state. Opening and closing a table change both this list and the server, while a seat is
 * recorded here before its join is asked for. Nothing here follows the server's events, so the
 * caller must report each departure through leave or leaveAll, or the table stays occupied and
 * cannot be closed. The public methods that touch the list take mutex_ themselves and so must not
 * be called with it held.
 */
#include "gameserver/GameRooms.h"

#include <boost/make_shared.hpp>

#include <algorithm>

#include "sfs/RoomVariable.h"

namespace sim {

GameRooms::Entry GameRooms::open(sfs::ZoneServer& server, std::int32_t type, std::int32_t mode,
                                 const RoomLimits& limits,
                                 std::vector<boost::shared_ptr<sfs::RoomVariable>> more,
                                 std::optional<std::int32_t> seatedFirst) {
    using sfs::RoomVariable;
    // Held through CreateRoom, so that numbers, ids and the order of rooms_ agree when two threads
    // open tables. CreateRoom must therefore not call back into this object.
    std::lock_guard<std::mutex> lock(mutex_);
    Entry entry;
    // The number only goes up, so a name is not used twice: if "Bàn 3" closes, the next table is
    // still "Bàn 4".
    entry.name = "Bàn " + std::to_string(nextNumber_++);
    entry.type = type;
    entry.mode = mode;
    // The room's variables as the lobby's tiles and the table read them; the house
    // ("dealer...") is empty until the tables' rounds seat one.
    sfs::RoomSettings settings{
        entry.name,
        kGroup,
        true,
        capacity_,
        {boost::make_shared<RoomVariable>("roomType", type),
         boost::make_shared<RoomVariable>("roomMode", mode),
         boost::make_shared<RoomVariable>("minBalanceOfJoin", limits.minBalanceOfJoin),
         boost::make_shared<RoomVariable>("minBet", limits.minBet),
         boost::make_shared<RoomVariable>("maxBet", limits.maxBet),
         boost::make_shared<RoomVariable>("dealerDisplayName", ""),
         boost::make_shared<RoomVariable>("dealerBalance", 0.0),
         boost::make_shared<RoomVariable>("dealerAvatar", "")}};
    settings.variables.insert(settings.variables.end(), more.begin(), more.end());
    entry.id = server.CreateRoom(settings);
    Room room{entry, {}};
    // Seated before the room enters the list, so closeIfEmpty cannot remove the table while its
    // first user's join is pending.
    if (seatedFirst) room.seated.insert(*seatedFirst);
    rooms_.push_back(std::move(room));
    return entry;
}

bool GameRooms::closeIfEmpty(sfs::ZoneServer& server, std::int32_t roomId) {
    {
        // The test and the erasure are one locked step: a competing reserve either comes first and
        // keeps the table open, or finds no room and returns false.
        std::lock_guard<std::mutex> lock(mutex_);
        auto room = std::find_if(rooms_.begin(), rooms_.end(),
                                 [roomId](const Room& r) { return r.entry.id == roomId; });
        // An unknown id gives the same false as an occupied table.
        if (room == rooms_.end() || !room->seated.empty()) return false;
        rooms_.erase(room);
    }
    server.RemoveRoom(roomId);
    return true;
}

// The caller must hold mutex_ and drop the pointer before releasing it, because opening or closing
// a table can move the elements of rooms_.
const GameRooms::Room* GameRooms::findLocked(std::int32_t id) const {
    for (const Room& room : rooms_) {
        if (room.entry.id == id) return &room;
    }
    return nullptr;
}

std::optional<GameRooms::Entry> GameRooms::byName(const std::string& name) const {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const Room& room : rooms_) {
        if (room.entry.name == name) return room.entry;
    }
    return std::nullopt;
}

std::optional<GameRooms::Entry> GameRooms::byId(std::int32_t id) const {
    std::lock_guard<std::mutex> lock(mutex_);
    const Room* room = findLocked(id);
    if (room == nullptr) return std::nullopt;
    return room->entry;
}

std::vector<GameRooms::Entry> GameRooms::all() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<Entry> entries;
    for (const Room& room : rooms_) entries.push_back(room.entry);
    return entries;
}

std::int32_t GameRooms::count(std::int32_t type, std::int32_t mode) const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::int32_t n = 0;
    for (const Room& room : rooms_) {
        if (room.entry.type == type && room.entry.mode == mode) ++n;
    }
    return n;
}

std::int32_t GameRooms::occupancy(const sfs::ZoneServer& server, std::int32_t roomId) const {
    // Asked before locking: the server's queries must never wait behind this lock.
    const std::optional<sfs::RoomSnapshot> snapshot = server.GetRoom(roomId);
    std::lock_guard<std::mutex> lock(mutex_);
    const Room* room = findLocked(roomId);
    // A set of ids counts a user once when both sides know it: seats {1, 2} and server users {2,
    // 3} make 3. A room unknown to both gives 0.
    std::set<std::int32_t> users;
    if (room != nullptr) users = room->seated;
    if (snapshot) {
        for (const auto& user : snapshot->users) users.insert(user.id);
    }
    return static_cast<std::int32_t>(users.size());
}

bool GameRooms::reserve(std::int32_t roomId, std::int32_t userId) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto room = std::find_if(rooms_.begin(), rooms_.end(),
                             [roomId](const Room& r) { return r.entry.id == roomId; });
    if (room == rooms_.end()) return false;
    // Capacity is not tested here, so a caller that keeps to it compares occupancy() with
    // capacity() first. Reserving twice leaves one seat and returns true both times.
    room->seated.insert(userId);
    return true;
}

bool GameRooms::seat(sfs::ZoneServer& server, std::int32_t roomId, std::int32_t userId) {
    // The seat comes first so that the table cannot be closed, nor the place counted as free,
    // while the join is on its way.
    if (!reserve(roomId, userId)) return false;
    server.JoinRoom(userId, roomId);
    return true;
}

void GameRooms::leave(std::int32_t roomId, std::int32_t userId) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (Room& room : rooms_) {
        // Only the seat is forgotten; occupancy() still counts the user for as long as the server
        // lists it in the room.
        if (room.entry.id == roomId) room.seated.erase(userId);
    }
}

bool GameRooms::occupied(std::int32_t roomId) const {
    std::lock_guard<std::mutex> lock(mutex_);
    const Room* room = findLocked(roomId);
    return room != nullptr && !room->seated.empty();
}

std::vector<std::int32_t> GameRooms::tablesOf(std::int32_t userId) const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::int32_t> ids;
    for (const Room& room : rooms_) {
        if (room.seated.count(userId) > 0) ids.push_back(room.entry.id);
    }
    return ids;
}

void GameRooms::leaveAll(std::int32_t userId) {
    std::lock_guard<std::mutex> lock(mutex_);
    // A user may hold seats at several tables, so each one is visited; erasing an absent id does
    // nothing.
    for (Room& room : rooms_) room.seated.erase(userId);
}

}  // namespace sim
