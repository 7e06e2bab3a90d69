/*
 * Packs a command, its parameters and an optional room into an EXTENSION message, with null
 * parameters replaced by an empty object.
 */
#include "sfs/ExtensionRequest.h"

namespace sfs {

ExtensionRequest::ExtensionRequest(const std::string& command, boost::shared_ptr<SFSObject> params,
                                   boost::shared_ptr<Room> room)
    : command_(command),
      params_(params ? std::move(params) : SFSObject::NewInstance()),
      room_(std::move(room)) {}

ClientMessage ExtensionRequest::ToMessage(std::int32_t) const {
    ClientMessage message;
    message.kind = ClientMessage::Kind::EXTENSION;
    message.command = command_;
    message.params = params_;
    // -1 marks a zone-level request; the last joined room is not used as a fallback here.
    message.roomId = room_ ? room_->Id() : -1;
    return message;
}

}  // namespace sfs
