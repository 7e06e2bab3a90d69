#include "lobby/RoomData.h"

#include "sfs/Room.h"

RoomData::~RoomData() = default;

bool RoomData::init() {
    roomType = -1;
    roomMode = -1;
    return true;
}
