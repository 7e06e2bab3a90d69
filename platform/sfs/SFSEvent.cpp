/*
 * Creates the shared strings that identify client events, one heap string per constant, through a
 * small local helper. They are filled by dynamic initialization at start-up, so a static
 * initializer in another source file may run first and still find them null.
 */
#include "sfs/SFSEvent.h"

#include <boost/make_shared.hpp>

namespace sfs {

namespace {

// Each call allocates a new string, so two calls with equal text give different pointers; compare
// the text, not the pointer. The text must not be null, since std::string is built from it.
boost::shared_ptr<std::string> Name(const char* text) {
    return boost::make_shared<std::string>(text);
}

}  // namespace

// Only the pointer is const. Writing through it would rename the event for every holder of the
// constant.
const boost::shared_ptr<std::string> SFSEvent::CONNECTION = Name("connection");
const boost::shared_ptr<std::string> SFSEvent::CONNECTION_LOST = Name("connectionLost");
const boost::shared_ptr<std::string> SFSEvent::LOGIN = Name("login");
const boost::shared_ptr<std::string> SFSEvent::LOGIN_ERROR = Name("loginError");
const boost::shared_ptr<std::string> SFSEvent::LOGOUT = Name("logout");
const boost::shared_ptr<std::string> SFSEvent::EXTENSION_RESPONSE = Name("extensionResponse");
const boost::shared_ptr<std::string> SFSEvent::ROOM_JOIN = Name("roomJoin");
const boost::shared_ptr<std::string> SFSEvent::ROOM_JOIN_ERROR = Name("roomJoinError");
const boost::shared_ptr<std::string> SFSEvent::ROOM_CREATION_ERROR = Name("roomCreationError");
const boost::shared_ptr<std::string> SFSEvent::ROOM_ADD = Name("roomAdd");
const boost::shared_ptr<std::string> SFSEvent::ROOM_REMOVE = Name("roomRemove");
const boost::shared_ptr<std::string> SFSEvent::ROOM_VARIABLES_UPDATE = Name("roomVariablesUpdate");
const boost::shared_ptr<std::string> SFSEvent::USER_VARIABLES_UPDATE = Name("userVariablesUpdate");
const boost::shared_ptr<std::string> SFSEvent::USER_ENTER_ROOM = Name("userEnterRoom");
const boost::shared_ptr<std::string> SFSEvent::USER_EXIT_ROOM = Name("userExitRoom");
const boost::shared_ptr<std::string> SFSEvent::USER_COUNT_CHANGE = Name("userCountChange");
const boost::shared_ptr<std::string> SFSEvent::PUBLIC_MESSAGE = Name("publicMessage");
const boost::shared_ptr<std::string> SFSEvent::OBJECT_MESSAGE = Name("objectMessage");
const boost::shared_ptr<std::string> SFSEvent::INVITATION = Name("invitation");
const boost::shared_ptr<std::string> SFSEvent::INVITATION_REPLY = Name("invitationReply");
const boost::shared_ptr<std::string> SFSEvent::INVITATION_REPLY_ERROR =
    Name("invitationReplyError");
// ServerMessage::KindName gives "pong" for the matching message kind, so the two texts differ
// here.
const boost::shared_ptr<std::string> SFSEvent::PING_PONG = Name("pingPong");

}  // namespace sfs
