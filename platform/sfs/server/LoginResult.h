#pragma once

#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <string>
#include <vector>

#include "sfs/SFSObject.h"
#include "sfs/UserVariable.h"

namespace sfs {

// The handler's verdict on a login: the user the session becomes, or the error the
// client receives as LOGIN_ERROR.
struct LoginResult {
    bool success = false;
    std::string userName;
    std::int32_t userId = -1;
    std::vector<boost::shared_ptr<UserVariable>> variables;
    boost::shared_ptr<SFSObject> data;  // LOGIN "data"; may stay null
    std::int32_t errorCode = 0;
    std::string errorMessage;

    static LoginResult Accept(const std::string& userName, std::int32_t userId,
                              std::vector<boost::shared_ptr<UserVariable>> variables = {});
    static LoginResult Refuse(std::int32_t errorCode, const std::string& errorMessage);
};

}  // namespace sfs
