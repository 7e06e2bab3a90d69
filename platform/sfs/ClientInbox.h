#pragma once

#include <atomic>
#include <mutex>
#include <vector>

#include "sfs/ServerMessage.h"
#include "sfs/TransportSink.h"

namespace sfs {

// The queue between a connection's server thread and the client's main thread. It
// is shared with the transport, so a server that pushes late never touches a client
// that is gone; once closed it drops what it holds and everything that follows.
class ClientInbox : public TransportSink {
public:
    void Deliver(ServerMessage&& message) override;
    // Builds in the queue's own slot, with the lock held: a transport that decodes on the
    // client's thread (TCP) is the only one to call it, so nobody waits on the decoding.
    bool DeliverBuilt(Builder& builder) override;
    // Swaps what waits into `batch`, which must be empty; its room becomes the queue's,
    // so a client that hands back the same vector each time keeps one allocation. The
    // client asks on every pump: while the queue is empty no lock is taken.
    void TakeAll(std::vector<ServerMessage>& batch);
    void Close();

private:
    std::mutex mutex_;
    std::vector<ServerMessage> queue_;
    // Set with the lock held when a message waits.
    std::atomic<bool> waiting_{false};
    bool closed_ = false;
};

}  // namespace sfs
