#pragma once

#include <chrono>
#include <cstddef>

namespace sfs {

// What one TCP connection may do before it is closed. A frame is a 4-byte big-endian
// body length and the body.
struct TcpLimits {
    // A client reads only while it is pumped: a frame that arrived in parts before a long
    // pause would otherwise count as one that stalled.
    static TcpLimits ForClient() {
        TcpLimits limits;
        limits.frameTimeLimit = std::chrono::milliseconds(0);
        return limits;
    }

    std::size_t maxFrameBytes = 1 << 20;
    // From a frame's first byte to its last; an idle connection between frames waits on.
    // Zero: no limit.
    std::chrono::milliseconds frameTimeLimit{10000};
    // Bytes waiting for a peer that does not read; past this its connection closes.
    std::size_t maxQueuedBytes = 16 << 20;
    // For a connect, and for the last writes of a connection that is closing.
    std::chrono::milliseconds connectTimeLimit{10000};

    // The server's side alone: what one client may cost it before it is cut off, so a
    // flood from one client never slows the others.
    // Values (list elements included) one frame from a client may decode into; zero: no
    // limit. A client's request holds a few dozen.
    std::size_t maxFrameValues = 4096;
    // Frames a connection may send, pings and those before the login included: a
    // budget that refills at `requestsPerSecond` up to `requestBurst`. A connection that
    // overdraws it is closed. Zero rate: no limit.
    double requestsPerSecond = 100;
    double requestBurst = 50;
    // A connection's requests handed to the server and not yet handled; one more and it
    // is closed. Above the burst, so that a burst within the budget is cut only by a
    // server that stalls.
    std::size_t maxQueuedRequests = 64;
    // Connections open at once, in all and from one address; more are closed as they
    // arrive.
    std::size_t maxConnections = 1024;
    std::size_t maxConnectionsPerAddress = 64;
    // From the connect to the server's answer of a successful login; zero: no limit.
    std::chrono::milliseconds loginTimeLimit{10000};
    // The wait before accepting again when an accept fails (out of descriptors).
    std::chrono::milliseconds acceptRetryDelay{50};
};

}  // namespace sfs
