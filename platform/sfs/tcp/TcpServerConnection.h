#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/shared_ptr.hpp>
#include <memory>

#include "sfs/Endpoint.h"
#include "sfs/Session.h"
#include "sfs/tcp/FrameSocket.h"

namespace sfs {

// The server's side of one TCP client: the endpoint's session for it. Frames that
// decode become the endpoint's messages; the session's pushes are encoded and sent
// on the pushing thread. Lives on the io thread.
class TcpServerConnection : public std::enable_shared_from_this<TcpServerConnection> {
public:
    TcpServerConnection(std::shared_ptr<boost::asio::io_context> io,
                        std::shared_ptr<FrameSocket> socket, boost::shared_ptr<Endpoint> endpoint);

    // Opens the session with the endpoint and starts reading.
    void Start();
    // Writes what is queued and closes; the endpoint hears the client left if the
    // session was still open.
    void Shutdown();

private:
    class Sink;

    bool OnFrame(const std::uint8_t* body, std::size_t size);
    void OnClosed();

    std::shared_ptr<boost::asio::io_context> io_;
    std::shared_ptr<FrameSocket> socket_;
    boost::shared_ptr<Endpoint> endpoint_;
    boost::shared_ptr<Session> session_;
};

}  // namespace sfs
