/*
 * Builds the messages a server sends to a client and makes independent copies of them. The
 * factories start from Make, which sets the kind and guarantees a parameter object, then fill just
 * the fields that kind uses; the rest keep their defaults, such as roomId -1. One struct serves
 * all kinds, so a reader must check the kind before it interprets a field like text. Factories
 * share the parameter objects and variables they are given with the caller, and Clone is the step
 * that separates them.
 */
#include "sfs/ServerMessage.h"

namespace sfs {

namespace {

// `params` null: an empty object, made only then.
ServerMessage Make(ServerMessage::Kind kind, boost::shared_ptr<SFSObject> params = nullptr) {
    // A default-constructed message is a PONG with null params, so both fields are set here before
    // a factory adds anything.
    ServerMessage message;
    message.kind = kind;
    message.params = params ? std::move(params) : SFSObject::NewInstance();
    return message;
}

}  // namespace

// Copies all fields first, which covers the plain numbers and strings, then replaces the parts
// that can hold shared pointers with clones. A new field of pointer type needs its own step here,
// or both messages would share its target.
ServerMessage ServerMessage::Clone() const {
    ServerMessage copy = *this;
    // Stays null for a message that was not built by a factory, rather than gaining an empty
    // object.
    copy.params = params ? params->Clone() : params;
    copy.user = user.Clone();
    copy.room = room.Clone();
    // The first copy already filled this list, so it is emptied before the clones go in; otherwise
    // two rooms would become four.
    copy.rooms.clear();
    for (const auto& r : rooms) copy.rooms.push_back(r.Clone());
    copy.roomVariables.clear();
    for (const auto& v : roomVariables) {
        // Null pointers are skipped, since there is nothing to clone, so the copied list can be
        // shorter than the source.
        if (v) copy.roomVariables.push_back(v->Clone());
    }
    copy.userVariables.clear();
    for (const auto& v : userVariables) {
        if (v) copy.userVariables.push_back(v->Clone());
    }
    return copy;
}

// Gives the text used for a kind. It matches the SFSEvent string of the same name, except for the
// accepted, refused and pong kinds, which have no event constant of their own. The returned
// literals live for the whole program and need no freeing.
const char* ServerMessage::KindName(Kind kind) {
    // There is no default case, so compilers that check enum switches can warn when a new kind is
    // left out.
    switch (kind) {
        case Kind::CONNECTION_ACCEPTED:
            return "connectionAccepted";
        case Kind::CONNECTION_REFUSED:
            return "connectionRefused";
        case Kind::CONNECTION_LOST:
            return "connectionLost";
        case Kind::LOGIN:
            return "login";
        case Kind::LOGIN_ERROR:
            return "loginError";
        case Kind::LOGOUT:
            return "logout";
        case Kind::EXTENSION_RESPONSE:
            return "extensionResponse";
        case Kind::ROOM_JOIN:
            return "roomJoin";
        case Kind::ROOM_JOIN_ERROR:
            return "roomJoinError";
        case Kind::ROOM_CREATION_ERROR:
            return "roomCreationError";
        case Kind::ROOM_ADD:
            return "roomAdd";
        case Kind::ROOM_REMOVE:
            return "roomRemove";
        case Kind::ROOM_VARIABLES_UPDATE:
            return "roomVariablesUpdate";
        case Kind::USER_VARIABLES_UPDATE:
            return "userVariablesUpdate";
        case Kind::USER_ENTER_ROOM:
            return "userEnterRoom";
        case Kind::USER_EXIT_ROOM:
            return "userExitRoom";
        case Kind::USER_COUNT_CHANGE:
            return "userCountChange";
        case Kind::PUBLIC_MESSAGE:
            return "publicMessage";
        case Kind::OBJECT_MESSAGE:
            return "objectMessage";
        case Kind::INVITATION:
            return "invitation";
        case Kind::INVITATION_REPLY:
            return "invitationReply";
        case Kind::INVITATION_REPLY_ERROR:
            return "invitationReplyError";
        case Kind::PONG:
            return "pong";
    }
    // Reached only for a value outside the enum, such as one cast from an unexpected integer.
    return "unknown";
}

ServerMessage ServerMessage::ConnectionAccepted() {
    return Make(Kind::CONNECTION_ACCEPTED);
}

// The reason travels in text; errorCode stays 0, so it carries no information for this kind.
ServerMessage ServerMessage::ConnectionRefused(const std::string& reason) {
    ServerMessage m = Make(Kind::CONNECTION_REFUSED);
    m.text = reason;
    return m;
}

ServerMessage ServerMessage::ConnectionLost(const std::string& reason) {
    ServerMessage m = Make(Kind::CONNECTION_LOST);
    m.text = reason;
    return m;
}

// The zone name goes into text and the user into the field that other kinds use for a sender or
// inviter. Null data becomes an empty object, so readers need no null check.
ServerMessage ServerMessage::Login(const UserSnapshot& me, const std::string& zone,
                                   const std::vector<RoomSnapshot>& rooms,
                                   boost::shared_ptr<SFSObject> data) {
    ServerMessage m = Make(Kind::LOGIN, std::move(data));
    m.user = me;
    m.text = zone;
    m.rooms = rooms;
    return m;
}

ServerMessage ServerMessage::LoginError(std::int32_t code, const std::string& message) {
    ServerMessage m = Make(Kind::LOGIN_ERROR);
    m.errorCode = code;
    m.text = message;
    return m;
}

ServerMessage ServerMessage::Logout() {
    return Make(Kind::LOGOUT);
}

// The command name goes into text. The room id is stored without any check, and the room snapshot
// stays at its defaults, so a reader has to look the room up by id.
ServerMessage ServerMessage::ExtensionResponse(const std::string& command,
                                               boost::shared_ptr<SFSObject> params,
                                               std::int32_t roomId) {
    ServerMessage m = Make(Kind::EXTENSION_RESPONSE, std::move(params));
    m.text = command;
    m.roomId = roomId;
    return m;
}

// The id is stored twice, in the snapshot and in roomId, so code that handles messages by roomId
// works for this kind too.
ServerMessage ServerMessage::RoomJoin(const RoomSnapshot& room) {
    ServerMessage m = Make(Kind::ROOM_JOIN);
    m.room = room;
    m.roomId = room.id;
    return m;
}

ServerMessage ServerMessage::RoomJoinError(std::int32_t code, const std::string& message) {
    ServerMessage m = Make(Kind::ROOM_JOIN_ERROR);
    m.errorCode = code;
    m.text = message;
    return m;
}

ServerMessage ServerMessage::RoomCreationError(std::int32_t code, const std::string& message) {
    ServerMessage m = Make(Kind::ROOM_CREATION_ERROR);
    m.errorCode = code;
    m.text = message;
    return m;
}

// Carries the room without its users, unlike RoomJoin. The list is cleared on the message's own
// copy, so a room with 3 users keeps them in the caller's snapshot while the message lists none.
ServerMessage ServerMessage::RoomAdd(const RoomSnapshot& room) {
    ServerMessage m = Make(Kind::ROOM_ADD);
    m.room = room;
    m.room.users.clear();
    m.roomId = room.id;
    return m;
}

// Sends only the id, so a receiver that needs the room's details must read them before it drops
// its own entry.
ServerMessage ServerMessage::RoomRemove(std::int32_t roomId) {
    ServerMessage m = Make(Kind::ROOM_REMOVE);
    m.roomId = roomId;
    return m;
}

// Copies the list but not the variables it points to: a variable changed after this call also
// changes in the message until Clone is used.
ServerMessage ServerMessage::RoomVariablesUpdate(
    std::int32_t roomId, const std::vector<boost::shared_ptr<RoomVariable>>& variables) {
    ServerMessage m = Make(Kind::ROOM_VARIABLES_UPDATE);
    m.roomId = roomId;
    m.roomVariables = variables;
    return m;
}

// Only the id and name of the user are filled in; the rest of that snapshot holds defaults and
// must not be read as the user's current state. The variables are shared with the caller, as for
// rooms.
ServerMessage ServerMessage::UserVariablesUpdate(
    std::int32_t userId, const std::string& userName,
    const std::vector<boost::shared_ptr<UserVariable>>& variables) {
    ServerMessage m = Make(Kind::USER_VARIABLES_UPDATE);
    m.user.id = userId;
    m.user.name = userName;
    m.userVariables = variables;
    return m;
}

ServerMessage ServerMessage::UserEnterRoom(std::int32_t roomId, const UserSnapshot& user) {
    ServerMessage m = Make(Kind::USER_ENTER_ROOM);
    m.roomId = roomId;
    m.user = user;
    return m;
}

// Carries a full user snapshot rather than just an id, so the message still describes someone who
// has left.
ServerMessage ServerMessage::UserExitRoom(std::int32_t roomId, const UserSnapshot& user) {
    ServerMessage m = Make(Kind::USER_EXIT_ROOM);
    m.roomId = roomId;
    m.user = user;
    return m;
}

ServerMessage ServerMessage::UserCountChange(std::int32_t roomId, std::int32_t count) {
    ServerMessage m = Make(Kind::USER_COUNT_CHANGE);
    m.roomId = roomId;
    m.userCount = count;
    return m;
}

// The chat text goes into text and optional extra data into params, which is an empty object when
// the sender gave none.
ServerMessage ServerMessage::PublicMessage(std::int32_t roomId, const UserSnapshot& sender,
                                           const std::string& message,
                                           boost::shared_ptr<SFSObject> params) {
    ServerMessage m = Make(Kind::PUBLIC_MESSAGE, std::move(params));
    m.roomId = roomId;
    m.user = sender;
    m.text = message;
    return m;
}

// The payload itself becomes params, and text stays empty. A null payload is replaced by an empty
// object and can't be told from one sent empty.
ServerMessage ServerMessage::ObjectMessage(std::int32_t roomId, const UserSnapshot& sender,
                                           boost::shared_ptr<SFSObject> message) {
    ServerMessage m = Make(Kind::OBJECT_MESSAGE, std::move(message));
    m.roomId = roomId;
    m.user = sender;
    return m;
}

// The user field holds the inviter here, but the invitee in InvitationReply.
ServerMessage ServerMessage::Invitation(std::int32_t invitationId, const UserSnapshot& inviter,
                                        boost::shared_ptr<SFSObject> params) {
    ServerMessage m = Make(Kind::INVITATION, std::move(params));
    m.invitationId = invitationId;
    m.user = inviter;
    return m;
}

// Sets no invitationId, so it stays 0 and a reader can tell replies apart only by the invitee and
// the params.
ServerMessage ServerMessage::InvitationReply(const UserSnapshot& invitee, std::int32_t reply,
                                             boost::shared_ptr<SFSObject> params) {
    ServerMessage m = Make(Kind::INVITATION_REPLY, std::move(params));
    m.user = invitee;
    m.reply = reply;
    return m;
}

ServerMessage ServerMessage::InvitationReplyError(std::int32_t code, const std::string& message) {
    ServerMessage m = Make(Kind::INVITATION_REPLY_ERROR);
    m.errorCode = code;
    m.text = message;
    return m;
}

// Stores the sequence number as given, so the receiver can match this answer to a ping it
// numbered.
ServerMessage ServerMessage::Pong(std::int32_t sequence) {
    ServerMessage m = Make(Kind::PONG);
    m.sequence = sequence;
    return m;
}

}  // namespace sfs
