/*
 * Accepts sockets and wraps each in a FrameSocket and a TcpServerConnection, all on one io_context
 * that has no thread of its own: nothing moves unless Poll, WaitOnce or Close runs it. Listen
 * comes first and posts the first accept; each accept's handler then posts the next, so at most
 * one is pending. Close drains the context, which matters because the handlers hold a bare `this`.
 */
#include "sfs/tcp/TcpListener.h"

#include <algorithm>
#include <boost/asio/post.hpp>

#include "sfs/tcp/FrameSocket.h"
#include "sfs/tcp/TcpServerConnection.h"

namespace sfs {

namespace {

using boost::asio::ip::tcp;

}  // namespace

TcpListener::TcpListener(boost::shared_ptr<Endpoint> endpoint, TcpLimits limits)
    : endpoint_(std::move(endpoint)),
      limits_(limits),
      // Its sockets and timers are used on one thread at a time (its owner's, then the one
      // closing it), so their I/O takes no locks; Wake and the sends' hand-overs come from
      // other threads through the locked queue.
      io_(std::make_shared<boost::asio::io_context>(BOOST_ASIO_CONCURRENCY_HINT_UNSAFE_IO)),
      acceptor_(*io_),
      acceptRetry_(*io_),
      counts_(std::make_shared<ConnectionCounts>(limits.maxConnections,
                                                 limits.maxConnectionsPerAddress)) {}

TcpListener::~TcpListener() {
    Close();
}

int TcpListener::Listen(const std::string& host, int port, std::string& error) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (started_ || closed_) {
        error = "the listener was already started";
        return 0;
    }
    boost::system::error_code ec;
    const auto address = boost::asio::ip::make_address(host, ec);
    if (ec) {
        error = "not an IP address: " + host;
        return 0;
    }
    const tcp::endpoint where(address, static_cast<unsigned short>(port));
    acceptor_.open(where.protocol(), ec);
    // Each step runs only if the one before succeeded, so `ec` still holds the first error when it
    // is reported.
    if (!ec) acceptor_.set_option(tcp::acceptor::reuse_address(true), ec);
    if (!ec) acceptor_.bind(where, ec);
    if (!ec) acceptor_.listen(tcp::socket::max_listen_connections, ec);
    if (ec) {
        error = host + ":" + std::to_string(port) + ": " + ec.message();
        boost::system::error_code ignored;
        acceptor_.close(ignored);
        return 0;
    }
    const int bound = acceptor_.local_endpoint().port();
    started_ = true;
    // Keeps the context from running out of work, which would stop it and make WaitOnce return at
    // once instead of waiting.
    work_ = std::make_unique<decltype(work_)::element_type>(io_->get_executor());
    Accept();
    return bound;
}

bool TcpListener::Poll() {
    // One at a time: under a flood poll() would keep finding more and never return.
    return io_->poll_one() > 0;
}

void TcpListener::WaitOnce() {
    io_->run_one();
}

void TcpListener::Wake() {
    // The empty handler stays queued when nobody is waiting yet, so a Wake just before WaitOnce is
    // not lost.
    boost::asio::post(*io_, [] {});
}

void TcpListener::Accept() {
    acceptor_.async_accept([this](const boost::system::error_code& error, tcp::socket socket) {
        if (error) {
            if (error == boost::asio::error::operation_aborted || !acceptor_.is_open()) return;
            // Out of descriptors, say: the failure is that client's alone, but accepting
            // again at once would only fail again.
            acceptRetry_.expires_after(limits_.acceptRetryDelay);
            acceptRetry_.async_wait([this](const boost::system::error_code& e) {
                // A wait that had already expired when Close cancelled it arrives without an
                // error, hence the second test.
                if (!e && acceptor_.is_open()) Accept();
            });
            return;
        }
        boost::system::error_code ec;
        const auto peer = socket.remote_endpoint(ec);
        // No slot means either that the peer was gone before its address could be read or that a
        // cap is reached; both end in a close and the next accept.
        auto slot = ec ? nullptr : counts_->TryTake(peer.address().to_string());
        if (!slot) {
            socket.close(ec);
            return Accept();
        }
        auto frames = std::make_shared<FrameSocket>(std::move(socket), limits_);
        auto connection =
            std::make_shared<TcpServerConnection>(io_, frames, endpoint_, limits_, std::move(slot));
        connection->Start();
        // The list holds only weak pointers, since the socket's handlers keep a connection alive.
        // Sweeping at each accept stops ended ones from piling up.
        connections_.erase(std::remove_if(connections_.begin(), connections_.end(),
                                          [](const auto& weak) { return weak.expired(); }),
                           connections_.end());
        connections_.push_back(connection);
        Accept();
    });
}

void TcpListener::Close() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (closed_) return;
        closed_ = true;
        // A listener that never started has nothing to drain, but `closed_` now makes a later
        // Listen fail.
        if (!started_) return;
    }
    boost::asio::post(*io_, [this] {
        boost::system::error_code ignored;
        acceptor_.close(ignored);
        acceptRetry_.cancel();
        for (auto& weak : connections_) {
            if (auto connection = weak.lock()) connection->Shutdown();
        }
        connections_.clear();
    });
    // The guard has to go before run(), which would otherwise never return. Now it returns once
    // the posted shutdown and the last writes are done, so slow peers can hold the caller for
    // about the connect time limit.
    work_.reset();
    io_->run();
}

}  // namespace sfs
