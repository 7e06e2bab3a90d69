#pragma once

#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <string>

#include "sfs/SFSObject.h"

namespace sfs {

// A zone login as the server's handler sees it. The zone name has already been
// checked against the server's own.
struct LoginAttempt {
    std::int32_t sessionId = 0;
    std::string userName;
    std::string password;
    std::string zone;
    boost::shared_ptr<SFSObject> params;
};

}  // namespace sfs
