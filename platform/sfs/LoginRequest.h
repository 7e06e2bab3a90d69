/*
 * Holds the names, password and parameters of a login from construction until ToMessage puts them
 * into a message.
 */
#pragma once

#include <boost/shared_ptr.hpp>
#include <string>

#include "sfs/IRequest.h"
#include "sfs/SFSObject.h"

namespace sfs {

// Logs into a zone. Answered by LOGIN or LOGIN_ERROR.
class LoginRequest : public IRequest {
public:
    // The strings are copied, and null params become an empty object.
    LoginRequest(const std::string& userName, const std::string& password,
                 const std::string& zoneName, boost::shared_ptr<SFSObject> params = nullptr);

    ClientMessage ToMessage(std::int32_t lastJoinedRoomId) const override;

private:
    std::string userName_;
    std::string password_;
    std::string zoneName_;
    // Never null after construction; shared with the caller when the caller supplied it.
    boost::shared_ptr<SFSObject> params_;
};

}  // namespace sfs
