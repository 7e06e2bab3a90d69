#pragma once

#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <string>
#include <vector>

#include "sfs/RoomVariable.h"

namespace sfs {

// What a server needs to open a room.
struct RoomSettings {
    std::string name;
    std::string groupId;
    bool isGame = false;
    std::int32_t maxUsers = 0;  // 0: no limit
    std::vector<boost::shared_ptr<RoomVariable>> variables;
};

}  // namespace sfs
