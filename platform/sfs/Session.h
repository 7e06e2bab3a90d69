#pragma once

#include <atomic>
#include <boost/shared_ptr.hpp>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>

#include "sfs/ServerMessage.h"
#include "sfs/TransportSink.h"

namespace sfs {

// The server's handle on one client connection. Thread-safe: the server pushes from
// its thread while the client may leave from its own. Once closed from either side
// nothing more reaches the client.
class Session {
public:
    Session(std::int32_t id, boost::shared_ptr<TransportSink> sink);

    // Ids are unique in the process.
    static std::int32_t NextId();

    std::int32_t Id() const { return id_; }
    bool IsOpen() const;

    // The client receives its own deep copy; dropped once the session is closed.
    void Push(const ServerMessage& message);
    // Ends the connection from the server side: the client gets CONNECTION_LOST.
    void Close(const std::string& reason);
    // Turns the connection down: the client gets CONNECTION_REFUSED.
    void Refuse(const std::string& reason);
    // The client left: closes without telling it. True when the session was open.
    bool Detach();

    // Requests handed to the server and not yet handled, so that a transport can bound
    // what one client keeps waiting there.
    void RequestQueued() { queuedRequests_.fetch_add(1, std::memory_order_relaxed); }
    void RequestHandled() { queuedRequests_.fetch_sub(1, std::memory_order_relaxed); }
    std::size_t QueuedRequests() const { return queuedRequests_.load(std::memory_order_relaxed); }

private:
    void PushAndClose(const ServerMessage& message);

    const std::int32_t id_;
    mutable std::mutex mutex_;
    boost::shared_ptr<TransportSink> sink_;  // null once closed
    std::atomic<std::size_t> queuedRequests_{0};
};

}  // namespace sfs
