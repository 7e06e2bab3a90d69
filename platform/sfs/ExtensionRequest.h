#pragma once

#include <boost/shared_ptr.hpp>
#include <string>

#include "sfs/IRequest.h"
#include "sfs/Room.h"
#include "sfs/SFSObject.h"

namespace sfs {

// A command for the server's own logic. Without a room it is a zone-level request;
// with one, it is addressed to that room. Replies come as EXTENSION_RESPONSE.
// The parameters are copied when the request is sent, not when it is built.
class ExtensionRequest : public IRequest {
public:
    ExtensionRequest(const std::string& command, boost::shared_ptr<SFSObject> params = nullptr,
                     boost::shared_ptr<Room> room = nullptr);

    ClientMessage ToMessage(std::int32_t lastJoinedRoomId) const override;

private:
    std::string command_;
    boost::shared_ptr<SFSObject> params_;
    boost::shared_ptr<Room> room_;
};

}  // namespace sfs
