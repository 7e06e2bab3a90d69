#pragma once

#include <boost/shared_ptr.hpp>
#include <string>

#include "sfs/ClientMessage.h"
#include "sfs/TransportSink.h"

namespace sfs {

// The client's side of one connection. The client calls it on its own thread; what
// comes back reaches the sink, from whatever thread the server runs on, or inside Poll.
class Transport {
public:
    virtual ~Transport() = default;

    // Starts connecting. The outcome reaches the sink as CONNECTION_ACCEPTED or
    // CONNECTION_REFUSED, possibly before Connect returns.
    virtual void Connect(const std::string& host, int port,
                         boost::shared_ptr<TransportSink> sink) = 0;
    // Ignored unless connected. The server receives its own copy of the message.
    virtual void Send(const ClientMessage& message) = 0;
    // Ends the connection; nothing reaches the sink afterwards.
    virtual void Disconnect() = 0;
    // Called by the client on its own thread before it takes what the sink holds. A
    // transport without a thread of its own moves what has arrived into the sink here.
    virtual void Poll() {}
};

}  // namespace sfs
