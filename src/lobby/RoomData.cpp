/*
 * Holds a room tile's defaults and reads typed room variables with a fallback.
 */
#include "lobby/RoomData.h"

#include "sfs/Room.h"
#include "sfs/RoomVariable.h"

RoomData::~RoomData() = default;

bool RoomData::init() {
    roomType = -1;
    roomMode = -1;
    return true;
}

// Two things can be missing, the variable itself or an integer value in it; either gives the
// fallback. A stored 0 is a real value and is returned as 0.
std::int32_t RoomData::intVariable(const sfs::Room& room, const char* name, std::int32_t fallback) {
    boost::shared_ptr<sfs::RoomVariable> variable = room.GetVariable(name);
    boost::shared_ptr<std::int32_t> value = variable ? variable->GetIntValue() : nullptr;
    return value ? *value : fallback;
}

std::string RoomData::stringVariable(const sfs::Room& room, const char* name) {
    boost::shared_ptr<sfs::RoomVariable> variable = room.GetVariable(name);
    boost::shared_ptr<std::string> value = variable ? variable->GetStringValue() : nullptr;
    return value ? *value : std::string();
}
