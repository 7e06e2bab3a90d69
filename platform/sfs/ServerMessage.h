#pragma once

#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <string>
#include <vector>

#include "sfs/RoomSnapshot.h"
#include "sfs/RoomVariable.h"
#include "sfs/SFSObject.h"
#include "sfs/UserSnapshot.h"
#include "sfs/UserVariable.h"

namespace sfs {

// One message a server sends a client. Each kind becomes the client event of the
// same name (CONNECTION_ACCEPTED and CONNECTION_REFUSED become CONNECTION; PONG feeds
// the lag monitor). Build messages with the factories, which fill the fields the
// kind uses.
struct ServerMessage {
    enum class Kind {
        CONNECTION_ACCEPTED,
        CONNECTION_REFUSED,
        CONNECTION_LOST,
        LOGIN,
        LOGIN_ERROR,
        LOGOUT,
        EXTENSION_RESPONSE,
        ROOM_JOIN,
        ROOM_JOIN_ERROR,
        ROOM_CREATION_ERROR,
        ROOM_ADD,
        ROOM_REMOVE,
        ROOM_VARIABLES_UPDATE,
        USER_VARIABLES_UPDATE,
        USER_ENTER_ROOM,
        USER_EXIT_ROOM,
        USER_COUNT_CHANGE,
        PUBLIC_MESSAGE,
        OBJECT_MESSAGE,
        INVITATION,
        INVITATION_REPLY,
        INVITATION_REPLY_ERROR,
        PONG,
    };

    Kind kind = Kind::PONG;
    std::string text;  // reason, error message, zone, command or chat text
    std::int32_t errorCode = 0;
    std::int32_t roomId = -1;
    std::int32_t userCount = 0;
    std::int32_t invitationId = 0;
    std::int32_t reply = 0;
    std::int32_t sequence = 0;
    boost::shared_ptr<SFSObject> params;  // never null in a message built by a factory
    UserSnapshot user;
    RoomSnapshot room;
    std::vector<RoomSnapshot> rooms;
    std::vector<boost::shared_ptr<RoomVariable>> roomVariables;
    std::vector<boost::shared_ptr<UserVariable>> userVariables;

    ServerMessage Clone() const;
    static const char* KindName(Kind kind);

    static ServerMessage ConnectionAccepted();
    static ServerMessage ConnectionRefused(const std::string& reason);
    static ServerMessage ConnectionLost(const std::string& reason);
    // `me` is the logged-in user; `rooms` the room list the client starts from.
    static ServerMessage Login(const UserSnapshot& me, const std::string& zone,
                               const std::vector<RoomSnapshot>& rooms,
                               boost::shared_ptr<SFSObject> data);
    static ServerMessage LoginError(std::int32_t code, const std::string& message);
    static ServerMessage Logout();
    // roomId -1: a zone-level reply.
    static ServerMessage ExtensionResponse(const std::string& command,
                                           boost::shared_ptr<SFSObject> params,
                                           std::int32_t roomId = -1);
    // `room` lists its users.
    static ServerMessage RoomJoin(const RoomSnapshot& room);
    static ServerMessage RoomJoinError(std::int32_t code, const std::string& message);
    static ServerMessage RoomCreationError(std::int32_t code, const std::string& message);
    static ServerMessage RoomAdd(const RoomSnapshot& room);
    static ServerMessage RoomRemove(std::int32_t roomId);
    // A null variable in the list deletes the variable of its name.
    static ServerMessage RoomVariablesUpdate(
        std::int32_t roomId, const std::vector<boost::shared_ptr<RoomVariable>>& variables);
    static ServerMessage UserVariablesUpdate(
        std::int32_t userId, const std::string& userName,
        const std::vector<boost::shared_ptr<UserVariable>>& variables);
    static ServerMessage UserEnterRoom(std::int32_t roomId, const UserSnapshot& user);
    static ServerMessage UserExitRoom(std::int32_t roomId, const UserSnapshot& user);
    static ServerMessage UserCountChange(std::int32_t roomId, std::int32_t count);
    static ServerMessage PublicMessage(std::int32_t roomId, const UserSnapshot& sender,
                                       const std::string& message,
                                       boost::shared_ptr<SFSObject> params);
    static ServerMessage ObjectMessage(std::int32_t roomId, const UserSnapshot& sender,
                                       boost::shared_ptr<SFSObject> message);
    static ServerMessage Invitation(std::int32_t invitationId, const UserSnapshot& inviter,
                                    boost::shared_ptr<SFSObject> params);
    static ServerMessage InvitationReply(const UserSnapshot& invitee, std::int32_t reply,
                                         boost::shared_ptr<SFSObject> params);
    static ServerMessage InvitationReplyError(std::int32_t code, const std::string& message);
    static ServerMessage Pong(std::int32_t sequence);
};

}  // namespace sfs
