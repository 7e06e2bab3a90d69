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
    // A message that came on the server's own thread with nothing of its client's behind
    // it (a frame that was the whole of its read): the endpoint may handle it there and
    // then. A burst still goes through OnMessage, so it queues and counts as waiting.
    // True when it was handled before the call returned and nothing waits at the server.
    // The message is taken over only when it is handled (a reference, so a request handled
    // at once is not moved on the way).
    virtual bool OnLoneMessage(const boost::shared_ptr<Session>& session, ClientMessage&& message) {
        OnMessage(session, std::move(message));
        return false;
    }
    virtual void OnDisconnect(boost::shared_ptr<Session> session) = 0;
};

}  // namespace sfs
