#pragma once

#include "sfs/ServerMessage.h"

namespace sfs {

// Where a transport hands what the server sends. Called on the server's thread (or
// on the caller's, for a refusal found at once); it must only queue.
class TransportSink {
public:
    virtual ~TransportSink() = default;
    // Takes the message over.
    virtual void Deliver(ServerMessage&& message) = 0;
    // The sender keeps `message`: the sink gets a copy sharing nothing with it. A sink that
    // encodes at once reads it in place instead.
    virtual void DeliverCopyOf(const ServerMessage& message) { Deliver(message.Clone()); }
};

}  // namespace sfs
