#pragma once

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/shared_ptr.hpp>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "sfs/Transport.h"
#include "sfs/tcp/FrameSocket.h"
#include "sfs/tcp/TcpLimits.h"

namespace sfs {

// A connection to a server of another process over TCP, on a thread of its own. The
// server's CONNECTION_ACCEPTED (or its refusal) is the first frame; a connect that
// fails or takes longer than the connect time limit is a refusal. A connection that
// ends without the server's word, or brings what does not decode, is lost with the
// reason "unknown".
class TcpTransport : public Transport {
public:
    explicit TcpTransport(TcpLimits limits = TcpLimits());
    ~TcpTransport() override;

    void Connect(const std::string& host, int port, boost::shared_ptr<TransportSink> sink) override;
    void Send(const ClientMessage& message) override;
    void Disconnect() override;

private:
    struct Link;

    const TcpLimits limits_;
    std::shared_ptr<Link> link_;
    std::thread thread_;
};

}  // namespace sfs
