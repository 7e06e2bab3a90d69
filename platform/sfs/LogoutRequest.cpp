/*
 * Builds a LOGOUT message with empty parameters; the last joined room id is ignored.
 */
#include "sfs/LogoutRequest.h"

namespace sfs {

ClientMessage LogoutRequest::ToMessage(std::int32_t) const {
    ClientMessage message;
    message.kind = ClientMessage::Kind::LOGOUT;
    message.params = SFSObject::NewInstance();
    return message;
}

}  // namespace sfs
