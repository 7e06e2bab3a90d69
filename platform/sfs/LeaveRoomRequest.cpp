/*
 * Builds a LEAVE_ROOM message with empty parameters for the given room, or for the last joined one
 * when none was given.
 */
#include "sfs/LeaveRoomRequest.h"

namespace sfs {

LeaveRoomRequest::LeaveRoomRequest(boost::shared_ptr<Room> room) : room_(std::move(room)) {}

ClientMessage LeaveRoomRequest::ToMessage(std::int32_t lastJoinedRoomId) const {
    ClientMessage message;
    message.kind = ClientMessage::Kind::LEAVE_ROOM;
    message.params = SFSObject::NewInstance();
    message.roomId = room_ ? room_->Id() : lastJoinedRoomId;
    return message;
}

}  // namespace sfs
