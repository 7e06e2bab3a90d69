#pragma once

#include <boost/shared_ptr.hpp>

#include "sfs/IRequest.h"
#include "sfs/Room.h"

namespace sfs {

// Leaves a room, by default the last joined one. The server answers with
// USER_EXIT_ROOM for this client's own user.
class LeaveRoomRequest : public IRequest {
public:
    explicit LeaveRoomRequest(boost::shared_ptr<Room> room = nullptr);

    ClientMessage ToMessage(std::int32_t lastJoinedRoomId) const override;

private:
    boost::shared_ptr<Room> room_;
};

}  // namespace sfs
