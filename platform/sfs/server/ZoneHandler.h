#pragma once

#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <string>
#include <vector>

#include "sfs/UserSnapshot.h"
#include "sfs/UserVariable.h"
#include "sfs/server/ExtensionCall.h"
#include "sfs/server/LoginAttempt.h"
#include "sfs/server/LoginResult.h"
#include "sfs/server/RequestRecord.h"

namespace sfs {

class ZoneServer;

// The logic a ZoneServer runs for its zone. Every call comes on the server's thread,
// one at a time. A handler acts through the server's operations, which run after
// the call returns, in the order they were asked for, and may read the server's
// queries directly. (An extension handler's reply asked for before anything else is
// pushed at once: it would have been the next to run.)
class ZoneHandler {
public:
    virtual ~ZoneHandler() = default;

    // False turns the client's connect down (CONNECTION with "success" false).
    virtual bool AcceptConnection(std::int32_t /*sessionId*/) { return true; }
    // Every request, pings included, before the server handles it.
    virtual void OnRequest(const RequestRecord& /*record*/) {}
    // Operations asked for here run once the user is logged in, after its LOGIN (a user
    // still seated at a table is joined to it again this way).
    virtual LoginResult OnLogin(const LoginAttempt& attempt) = 0;
    virtual void OnExtensionRequest(ZoneServer& /*server*/, const ExtensionCall& /*call*/) {}
    // A client's own request to set its user variables, before anyone hears of it: the
    // handler may replace or drop entries (values the server owns), and what is left
    // is applied and told as usual.
    virtual void OnSetUserVariables(const UserSnapshot& /*user*/,
                                    std::vector<boost::shared_ptr<UserVariable>>& /*variables*/) {}
    // A public message of a user in the room, before anyone hears it: false drops it.
    virtual bool OnPublicMessage(const UserSnapshot& /*user*/, std::int32_t /*roomId*/,
                                 const std::string& /*text*/) {
        return true;
    }
    // The user left a room (by request, by the server, or by leaving the zone).
    virtual void OnUserExitRoom(ZoneServer& /*server*/, const UserSnapshot& /*user*/,
                                std::int32_t /*roomId*/) {}
    // The user left the zone: logout, disconnection, or a newer login of the same user.
    virtual void OnUserRemoved(ZoneServer& /*server*/, const UserSnapshot& /*user*/) {}
};

}  // namespace sfs
