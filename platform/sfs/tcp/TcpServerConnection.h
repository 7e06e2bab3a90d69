#pragma once

#include <atomic>
#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/shared_ptr.hpp>
#include <memory>

#include "sfs/Endpoint.h"
#include "sfs/Session.h"
#include "sfs/tcp/ConnectionCounts.h"
#include "sfs/tcp/FrameSocket.h"
#include "sfs/tcp/RequestBudget.h"
#include "sfs/tcp/TcpLimits.h"

namespace sfs {

// The server's side of one TCP client: the endpoint's session for it. Frames that
// decode become the endpoint's messages; the session's pushes are encoded and sent
// on the pushing thread. Lives on the io thread, and holds its listener's slot as
// long as it lives.
//
// The client is cut off alone (the endpoint hears it left) when it overdraws its
// request budget, keeps more requests waiting at the server than the limit, sends a
// frame of more values than the limit, or has not logged in within the login time.
class TcpServerConnection : public std::enable_shared_from_this<TcpServerConnection> {
public:
    TcpServerConnection(std::shared_ptr<boost::asio::io_context> io,
                        std::shared_ptr<FrameSocket> socket, boost::shared_ptr<Endpoint> endpoint,
                        const TcpLimits& limits, std::unique_ptr<ConnectionCounts::Slot> slot);

    // Opens the session with the endpoint and starts reading.
    void Start();
    // Writes what is queued and closes; the endpoint hears the client left if the
    // session was still open.
    void Shutdown();

private:
    class Sink;

    bool OnFrame(const std::uint8_t* body, std::size_t size);
    void OnClosed();
    void ArmLoginTimer();

    std::shared_ptr<boost::asio::io_context> io_;
    std::shared_ptr<FrameSocket> socket_;
    boost::shared_ptr<Endpoint> endpoint_;
    const TcpLimits limits_;
    const std::unique_ptr<ConnectionCounts::Slot> slot_;
    RequestBudget budget_;
    boost::asio::steady_timer loginTimer_;
    std::atomic<bool> loggedIn_{false};  // set on the server's thread
    boost::shared_ptr<Session> session_;
};

}  // namespace sfs
