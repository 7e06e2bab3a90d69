/*
 * Copies requests deeply and renders them as short text. Describe starts from KindName and appends
 * only the fields that matter to the kind.
 */
#include "sfs/ClientMessage.h"

namespace sfs {

ClientMessage ClientMessage::Clone() const {
    ClientMessage copy = *this;
    copy.params = params ? params->Clone() : params;
    // The memberwise copy still shares the variable objects, so the list is emptied and refilled
    // with clones. Null entries are skipped, which can make the copy's list shorter.
    copy.variables.clear();
    for (const auto& variable : variables) {
        if (variable) copy.variables.push_back(variable->Clone());
    }
    return copy;
}

std::string ClientMessage::Describe() const {
    std::string text = KindName(kind);
    switch (kind) {
        case Kind::LOGIN:
            text += " user=" + userName + " zone=" + zone;
            break;
        case Kind::EXTENSION:
            text += " cmd=" + command;
            break;
        default:
            break;
    }
    // Negative means no room: an extension request "move" gives "extension cmd=move" with -1 and
    // "extension cmd=move room=5" with 5.
    if (roomId >= 0) text += " room=" + std::to_string(roomId);
    return text;
}

const char* ClientMessage::KindName(Kind kind) {
    switch (kind) {
        case Kind::LOGIN:
            return "login";
        case Kind::LOGOUT:
            return "logout";
        case Kind::EXTENSION:
            return "extension";
        case Kind::LEAVE_ROOM:
            return "leaveRoom";
        case Kind::PUBLIC_MESSAGE:
            return "publicMessage";
        case Kind::SET_USER_VARIABLES:
            return "setUserVariables";
        case Kind::PING:
            return "ping";
    }
    return "unknown";
}

}  // namespace sfs
