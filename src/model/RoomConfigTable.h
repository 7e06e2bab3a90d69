#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/base/RefPtr.h"
#include "model/KivraRoomConfig.h"

// Room type to its limits, holding one reference on each stored record: inserting retains,
// replacing an entry or the whole table (assignment) releases what was there. No order of its
// own; callers that need the server's order walk the room-type list.
class RoomConfigTable {
public:
    using Map = std::unordered_map<std::int32_t, engine::RefPtr<KivraRoomConfig>>;

    // A null record is ignored; a record already stored under the type is released.
    void insert(std::int32_t roomType, KivraRoomConfig* config);
    // The record of the type, or nullptr.
    KivraRoomConfig* at(std::int32_t roomType) const;
    bool contains(std::int32_t roomType) const { return entries_.count(roomType) > 0; }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    std::vector<std::int32_t> keys() const;
    void clear() { entries_.clear(); }

    Map::const_iterator begin() const { return entries_.begin(); }
    Map::const_iterator end() const { return entries_.end(); }

private:
    Map entries_;
};
