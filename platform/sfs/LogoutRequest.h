#pragma once

#include "sfs/IRequest.h"

namespace sfs {

// Leaves the zone while keeping the connection. Answered by LOGOUT.
class LogoutRequest : public IRequest {
public:
    ClientMessage ToMessage(std::int32_t lastJoinedRoomId) const override;
};

}  // namespace sfs
