#pragma once

#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <string>
#include <vector>

#include "sfs/UserVariable.h"

namespace sfs {

// A user as the server describes it in a message: identity and every variable.
struct UserSnapshot {
    std::int32_t id = -1;
    std::string name;
    std::vector<boost::shared_ptr<UserVariable>> variables;

    UserSnapshot Clone() const;
};

}  // namespace sfs
