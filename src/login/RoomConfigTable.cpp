/*
 * Keeps room configs by type in a map of raw pointers and does their reference counting by hand.
 * insert and copy construction take a reference on each config, moves pass the references along
 * uncounted, and clear, which the destructor also runs, gives them back.
 */
#include "login/RoomConfigTable.h"

#include <utility>

#include "login/KivraRoomConfig.h"

RoomConfigTable::RoomConfigTable(const RoomConfigTable& other) : entries_(other.entries_) {
    for (auto& entry : entries_) entry.second->retain();
}

RoomConfigTable::RoomConfigTable(RoomConfigTable&& other) noexcept
    : entries_(std::move(other.entries_)) {
    // A moved-from map may still hold entries; left there, the other table would release
    // references it no longer owns.
    other.entries_.clear();
}

RoomConfigTable& RoomConfigTable::operator=(const RoomConfigTable& other) {
    // Retain the new contents before letting go of the old, so self-assignment is harmless.
    for (const auto& entry : other.entries_) entry.second->retain();
    clear();
    entries_ = other.entries_;
    return *this;
}

RoomConfigTable& RoomConfigTable::operator=(RoomConfigTable&& other) noexcept {
    if (this != &other) {
        clear();
        entries_ = std::move(other.entries_);
        other.entries_.clear();
    }
    return *this;
}

RoomConfigTable::~RoomConfigTable() {
    clear();
}

void RoomConfigTable::insert(std::int32_t roomType, KivraRoomConfig* config) {
    if (!config) return;
    config->retain();
    // The new config was retained first, so inserting the one already stored cannot free it in
    // between.
    auto found = entries_.find(roomType);
    if (found == entries_.end()) {
        entries_.emplace(roomType, config);
        return;
    }
    found->second->release();
    found->second = config;
}

KivraRoomConfig* RoomConfigTable::at(std::int32_t roomType) const {
    auto found = entries_.find(roomType);
    return found == entries_.end() ? nullptr : found->second;
}

std::vector<std::int32_t> RoomConfigTable::keys() const {
    std::vector<std::int32_t> result;
    result.reserve(entries_.size());
    for (const auto& entry : entries_) result.push_back(entry.first);
    return result;
}

void RoomConfigTable::clear() {
    Map old;
    // Swapped out first, so the table is already empty while the configs are released.
    old.swap(entries_);
    for (auto& entry : old) entry.second->release();
}
