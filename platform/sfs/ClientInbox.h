#pragma once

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
    void Deliver(ServerMessage message) override;
    // Nothing is allocated while the queue is empty: the client asks on every pump.
    std::vector<ServerMessage> TakeAll();
    void Close();

private:
    std::mutex mutex_;
    std::vector<ServerMessage> queue_;
    bool closed_ = false;
};

}  // namespace sfs
