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

    // Fills a fresh message in place (a decoder); false: it is not whole and is dropped.
    class Builder {
    public:
        virtual bool Build(ServerMessage& message) = 0;

    protected:
        ~Builder() = default;
    };
    // Has `builder` fill the message where the sink keeps it, so a decoded message is
    // never moved; what it refuses is dropped. Returns what the builder said.
    virtual bool DeliverBuilt(Builder& builder) {
        ServerMessage message;
        if (!builder.Build(message)) return false;
        Deliver(std::move(message));
        return true;
    }
};

}  // namespace sfs
