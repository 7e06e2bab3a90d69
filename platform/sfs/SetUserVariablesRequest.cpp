/*
 * Turns a list of user variables into the client message that sets them, ignoring the last joined
 * room.
 */
#include "sfs/SetUserVariablesRequest.h"

namespace sfs {

SetUserVariablesRequest::SetUserVariablesRequest(
    std::vector<boost::shared_ptr<UserVariable>> variables)
    : variables_(std::move(variables)) {}

ClientMessage SetUserVariablesRequest::ToMessage(std::int32_t) const {
    ClientMessage message;
    message.kind = ClientMessage::Kind::SET_USER_VARIABLES;
    message.params = SFSObject::NewInstance();
    for (const auto& variable : variables_) {
        // Null entries are skipped; the rest are shared with the request, not copied.
        if (variable) message.variables.push_back(variable);
    }
    return message;
}

}  // namespace sfs
