#pragma once

#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <string>
#include <vector>

#include "sfs/SFSObject.h"
#include "sfs/UserVariable.h"

namespace sfs {

// One request as it travels from a client to its server. Which fields a kind uses:
//
//   LOGIN               zone, userName, password, params
//   LOGOUT              -
//   EXTENSION           command, params, roomId (-1: a zone-level request)
//   LEAVE_ROOM          roomId
//   PUBLIC_MESSAGE      text, params, roomId
//   SET_USER_VARIABLES  variables
//   PING                sequence (sent by the lag monitor)
//
// `params` is never null once a request has built the message.
struct ClientMessage {
    enum class Kind {
        LOGIN,
        LOGOUT,
        EXTENSION,
        LEAVE_ROOM,
        PUBLIC_MESSAGE,
        SET_USER_VARIABLES,
        PING,
    };

    Kind kind = Kind::PING;
    std::string zone;
    std::string userName;
    std::string password;
    std::string command;
    std::string text;
    std::int32_t roomId = -1;
    boost::shared_ptr<SFSObject> params;
    std::vector<boost::shared_ptr<UserVariable>> variables;
    std::int32_t sequence = 0;

    // A copy sharing no object with this one, as the receiving side gets it.
    ClientMessage Clone() const;
    // Kind and command, never the password: safe for logs.
    std::string Describe() const;

    static const char* KindName(Kind kind);
};

}  // namespace sfs
