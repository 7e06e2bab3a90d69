#pragma once

#include <cstdint>
#include <string>

#include "sfs/ClientMessage.h"

namespace sfs {

// One request as it reached the server, in arrival order, before it was handled.
// `userId` is -1 and `userName` empty before the session logged in.
struct RequestRecord {
    std::int32_t sessionId = 0;
    std::int32_t userId = -1;
    std::string userName;
    ClientMessage message;
};

}  // namespace sfs
