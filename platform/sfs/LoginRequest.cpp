/*
 * Carries the credentials, zone and parameters of a login into a LOGIN message; the last joined
 * room plays no part in it.
 */
#include "sfs/LoginRequest.h"

namespace sfs {

LoginRequest::LoginRequest(const std::string& userName, const std::string& password,
                           const std::string& zoneName, boost::shared_ptr<SFSObject> params)
    : userName_(userName),
      password_(password),
      zoneName_(zoneName),
      params_(params ? std::move(params) : SFSObject::NewInstance()) {}

ClientMessage LoginRequest::ToMessage(std::int32_t) const {
    ClientMessage message;
    message.kind = ClientMessage::Kind::LOGIN;
    message.userName = userName_;
    message.password = password_;
    message.zone = zoneName_;
    // The message shares this object with the request, so a change made before the message is
    // copied still shows.
    message.params = params_;
    return message;
}

}  // namespace sfs
