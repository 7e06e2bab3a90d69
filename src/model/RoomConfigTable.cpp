/*
 * Stores and looks up room limits by type, with lookups that never create an entry.
 */
#include "model/RoomConfigTable.h"

void RoomConfigTable::insert(std::int32_t roomType, KivraRoomConfig* config) {
    if (config) entries_[roomType] = config;
}

KivraRoomConfig* RoomConfigTable::at(std::int32_t roomType) const {
    auto found = entries_.find(roomType);
    // A borrowed pointer: replacing the entry or clearing the table may free the record.
    return found == entries_.end() ? nullptr : found->second.get();
}

std::vector<std::int32_t> RoomConfigTable::keys() const {
    std::vector<std::int32_t> result;
    result.reserve(entries_.size());
    for (const auto& entry : entries_) result.push_back(entry.first);
    return result;
}
