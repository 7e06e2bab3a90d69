/*
 * Turns a chat line, its extra parameters and a target room into a PUBLIC_MESSAGE message, with
 * null parameters replaced by an empty object.
 */
#include "sfs/PublicMessageRequest.h"

namespace sfs {

PublicMessageRequest::PublicMessageRequest(const std::string& message,
                                           boost::shared_ptr<SFSObject> params,
                                           boost::shared_ptr<Room> room)
    : message_(message),
      params_(params ? std::move(params) : SFSObject::NewInstance()),
      room_(std::move(room)) {}

ClientMessage PublicMessageRequest::ToMessage(std::int32_t lastJoinedRoomId) const {
    ClientMessage message;
    message.kind = ClientMessage::Kind::PUBLIC_MESSAGE;
    message.text = message_;
    message.params = params_;
    // With no room given and none joined, the id sent is -1.
    message.roomId = room_ ? room_->Id() : lastJoinedRoomId;
    return message;
}

}  // namespace sfs
