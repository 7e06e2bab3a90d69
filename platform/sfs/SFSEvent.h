#pragma once

#include <boost/shared_ptr.hpp>
#include <string>

namespace sfs {

// The event types a listener can register for. Each constant is a shared string;
// listeners are matched by its text.
//
// Parameters, read with event->Params()->Get<T>(name) (a null pointer when absent):
//
//   CONNECTION              "success" bool; "error" std::string (failure only)
//   CONNECTION_LOST         "reason" std::string, one of ClientDisconnectionReason
//   LOGIN                   "user" User (the client's own), "zone" std::string,
//                           "data" SFSObject
//   LOGIN_ERROR             "errorCode" std::int32_t, "errorMessage" std::string
//   LOGOUT                  none
//   EXTENSION_RESPONSE      "cmd" std::string, "params" SFSObject,
//                           "room" Room (room-level replies only)
//   ROOM_JOIN               "room" Room
//   ROOM_JOIN_ERROR         "errorCode" std::int32_t, "errorMessage" std::string,
//   ROOM_CREATION_ERROR       "error" std::string (the same text)
//   ROOM_ADD, ROOM_REMOVE   "room" Room
//   ROOM_VARIABLES_UPDATE   "room" Room, "changedVars" std::vector<std::string>
//   USER_VARIABLES_UPDATE   "user" User, "changedVars" std::vector<std::string>
//   USER_ENTER_ROOM,        "user" User, "room" Room
//   USER_EXIT_ROOM
//   USER_COUNT_CHANGE       "room" Room, "uCount" std::int32_t
//   PUBLIC_MESSAGE          "room" Room, "sender" User, "message" std::string,
//                           "data" SFSObject
//   OBJECT_MESSAGE          "room" Room, "sender" User, "message" SFSObject
//   INVITATION              "invitation" Invitation
//   INVITATION_REPLY        "invitee" User, "reply" std::int32_t, "data" SFSObject
//   INVITATION_REPLY_ERROR  "errorCode" std::int32_t, "errorMessage" std::string
//   PING_PONG               "lagValue" std::int32_t: the mean round trip of the lag
//                           monitor's last pings, in milliseconds
//
// SFSObject values are never null. Entities (Room, User) are the client's own
// objects, already updated when the event is delivered.
class SFSEvent {
public:
    static const boost::shared_ptr<std::string> CONNECTION;
    static const boost::shared_ptr<std::string> CONNECTION_LOST;
    static const boost::shared_ptr<std::string> LOGIN;
    static const boost::shared_ptr<std::string> LOGIN_ERROR;
    static const boost::shared_ptr<std::string> LOGOUT;
    static const boost::shared_ptr<std::string> EXTENSION_RESPONSE;
    static const boost::shared_ptr<std::string> ROOM_JOIN;
    static const boost::shared_ptr<std::string> ROOM_JOIN_ERROR;
    static const boost::shared_ptr<std::string> ROOM_CREATION_ERROR;
    static const boost::shared_ptr<std::string> ROOM_ADD;
    static const boost::shared_ptr<std::string> ROOM_REMOVE;
    static const boost::shared_ptr<std::string> ROOM_VARIABLES_UPDATE;
    static const boost::shared_ptr<std::string> USER_VARIABLES_UPDATE;
    static const boost::shared_ptr<std::string> USER_ENTER_ROOM;
    static const boost::shared_ptr<std::string> USER_EXIT_ROOM;
    static const boost::shared_ptr<std::string> USER_COUNT_CHANGE;
    static const boost::shared_ptr<std::string> PUBLIC_MESSAGE;
    static const boost::shared_ptr<std::string> OBJECT_MESSAGE;
    static const boost::shared_ptr<std::string> INVITATION;
    static const boost::shared_ptr<std::string> INVITATION_REPLY;
    static const boost::shared_ptr<std::string> INVITATION_REPLY_ERROR;
    static const boost::shared_ptr<std::string> PING_PONG;
};

}  // namespace sfs
