#pragma once

#include <boost/shared_ptr.hpp>
#include <string>

#include "sfs/IRequest.h"
#include "sfs/Room.h"
#include "sfs/SFSObject.h"

namespace sfs {

// A chat line for everyone in a room (by default the last joined one), the sender
// included: the line is shown when its PUBLIC_MESSAGE comes back.
class PublicMessageRequest : public IRequest {
public:
    PublicMessageRequest(const std::string& message, boost::shared_ptr<SFSObject> params = nullptr,
                         boost::shared_ptr<Room> room = nullptr);

    ClientMessage ToMessage(std::int32_t lastJoinedRoomId) const override;

private:
    std::string message_;
    boost::shared_ptr<SFSObject> params_;
    boost::shared_ptr<Room> room_;
};

}  // namespace sfs
