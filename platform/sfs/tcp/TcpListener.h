#pragma once

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/shared_ptr.hpp>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "sfs/Endpoint.h"
#include "sfs/tcp/ConnectionCounts.h"
#include "sfs/tcp/TcpLimits.h"

namespace sfs {

class TcpServerConnection;

// Accepts TCP connections in front of an endpoint: each connection becomes a Session
// of the endpoint, its frames become the endpoint's messages, and what the server
// pushes to the session is written back. Its I/O runs on its owner's thread, the
// server's own, through Poll and WaitOnce: a frame reaches the server with no hand-over
// to another thread. A connection that breaks the limits or sends what does not decode
// is closed alone, and the endpoint hears that its client left. Connections past the
// caps (in all, per address) are closed as they arrive; when an accept fails (out of
// descriptors) the listener waits a moment before the next rather than spin.
class TcpListener {
public:
    explicit TcpListener(boost::shared_ptr<Endpoint> endpoint, TcpLimits limits = TcpLimits());
    // Closes.
    ~TcpListener();
    TcpListener(const TcpListener&) = delete;
    TcpListener& operator=(const TcpListener&) = delete;

    // Binds host:port (port 0: an ephemeral one) and starts accepting. The bound port,
    // or 0 with the reason in `error`. Once only.
    int Listen(const std::string& host, int port, std::string& error);
    // On the owner's thread alone, never two threads at once: runs one thing the sockets
    // and timers have ready without waiting, true when it did; or waits until one thing
    // ran, a Wake included.
    bool Poll();
    void WaitOnce();
    // From any thread: a WaitOnce that waits returns.
    void Wake();
    // Once the owner's thread no longer runs it: stops accepting, lets each connection
    // write what its server already sent, then closes it, running the I/O on the calling
    // thread until that is done. Connections still open tell the endpoint their client
    // left.
    void Close();

private:
    void Accept();

    const boost::shared_ptr<Endpoint> endpoint_;
    const TcpLimits limits_;
    std::shared_ptr<boost::asio::io_context> io_;  // shared with the sessions' sinks
    boost::asio::ip::tcp::acceptor acceptor_;
    boost::asio::steady_timer acceptRetry_;
    const std::shared_ptr<ConnectionCounts> counts_;
    std::unique_ptr<boost::asio::executor_work_guard<boost::asio::io_context::executor_type>> work_;
    std::vector<std::weak_ptr<TcpServerConnection>> connections_;  // io thread only
    std::mutex mutex_;
    bool started_ = false;
    bool closed_ = false;
};

}  // namespace sfs
