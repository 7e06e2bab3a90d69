#pragma once

#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <string>

#include "sfs/SFSObject.h"

namespace sfs {

// An extension request of a logged-in user. A room-level request reaches the handler
// only when the user is in that room.
struct ExtensionCall {
    std::int32_t userId = -1;
    std::string userName;
    std::string command;
    boost::shared_ptr<SFSObject> params;  // the server's own copy, never null
    std::int32_t roomId = -1;             // -1: zone level
};

}  // namespace sfs
