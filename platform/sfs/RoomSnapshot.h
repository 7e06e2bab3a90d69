#pragma once

#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <string>
#include <vector>

#include "sfs/RoomVariable.h"
#include "sfs/UserSnapshot.h"

namespace sfs {

// A room as the server describes it in a message. `users` is filled only where the
// receiver joins the room; room lists carry the count alone.
struct RoomSnapshot {
    std::int32_t id = -1;
    std::string name;
    std::string groupId;
    bool isGame = false;
    std::int32_t maxUsers = 0;
    std::int32_t userCount = 0;
    std::vector<boost::shared_ptr<RoomVariable>> variables;
    std::vector<UserSnapshot> users;

    RoomSnapshot Clone() const;
};

}  // namespace sfs
