#pragma once

#include <cstdint>

#include "sfs/ClientMessage.h"

namespace sfs {

// A request the client can Send. `lastJoinedRoomId` (-1 when none) is the room a
// request addresses when it was built without one and needs one.
class IRequest {
public:
    virtual ~IRequest() = default;
    virtual ClientMessage ToMessage(std::int32_t lastJoinedRoomId) const = 0;
};

}  // namespace sfs
