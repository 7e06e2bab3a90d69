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
};

}  // namespace sfs
