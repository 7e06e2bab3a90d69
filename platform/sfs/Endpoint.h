#pragma once

#include <boost/shared_ptr.hpp>

#include "sfs/ClientMessage.h"
#include "sfs/Session.h"

namespace sfs {

// A server as a transport reaches it. The calls come on the client's thread and must
// only hand the work over to the server's own thread. The server answers a connect
// through the session: a CONNECTION_ACCEPTED push, or Refuse.
class Endpoint {
public:
    virtual ~Endpoint() = default;
    virtual void OnConnect(boost::shared_ptr<Session> session) = 0;
    virtual void OnMessage(boost::shared_ptr<Session> session, ClientMessage message) = 0;
    virtual void OnDisconnect(boost::shared_ptr<Session> session) = 0;
};

}  // namespace sfs
