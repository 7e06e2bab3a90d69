#include "sfs/tcp/TcpServerConnection.h"

#include <boost/asio/post.hpp>
#include <boost/make_shared.hpp>

#include "sfs/tcp/FrameBuffer.h"
#include "sfs/tcp/MessageCodec.h"

namespace sfs {

// Where the session delivers. Called on the server's thread: it encodes there and
// hands the frame to the io thread, and never keeps the connection alive.
class TcpServerConnection::Sink : public TransportSink {
public:
    Sink(std::shared_ptr<boost::asio::io_context> io, std::weak_ptr<TcpServerConnection> connection)
        : io_(std::move(io)), connection_(std::move(connection)) {}

    void Deliver(ServerMessage message) override {
        std::vector<std::uint8_t> body;
        MessageCodec::Encode(message, body);
        auto frame = std::make_shared<const std::vector<std::uint8_t>>(FrameBuffer::Frame(body));
        // The session is closed after these; the connection follows once they are out.
        const bool last = message.kind == ServerMessage::Kind::CONNECTION_LOST ||
                          message.kind == ServerMessage::Kind::CONNECTION_REFUSED;
        boost::asio::post(*io_, [connection = connection_, frame, last] {
            if (auto c = connection.lock()) c->Write(frame, last);
        });
    }

private:
    std::shared_ptr<boost::asio::io_context> io_;
    std::weak_ptr<TcpServerConnection> connection_;
};

TcpServerConnection::TcpServerConnection(std::shared_ptr<boost::asio::io_context> io,
                                         std::shared_ptr<FrameSocket> socket,
                                         boost::shared_ptr<Endpoint> endpoint)
    : io_(std::move(io)), socket_(std::move(socket)), endpoint_(std::move(endpoint)) {}

void TcpServerConnection::Start() {
    session_ = boost::make_shared<Session>(Session::NextId(),
                                           boost::make_shared<Sink>(io_, weak_from_this()));
    // The socket's handlers keep the connection alive until it closes.
    auto self = shared_from_this();
    socket_->Start([self](const std::uint8_t* body,
                          std::size_t size) { return self->OnFrame(body, size); },
                   [self](const std::string&) { self->OnClosed(); });
    endpoint_->OnConnect(session_);
}

bool TcpServerConnection::OnFrame(const std::uint8_t* body, std::size_t size) {
    auto message = MessageCodec::DecodeClient(body, size);
    if (!message) return false;
    if (session_->IsOpen()) endpoint_->OnMessage(session_, std::move(*message));
    return true;
}

void TcpServerConnection::OnClosed() {
    if (session_->Detach()) endpoint_->OnDisconnect(session_);
}

void TcpServerConnection::Write(FrameSocket::Frame frame, bool last) {
    socket_->Write(std::move(frame));
    if (last) socket_->CloseAfterWrites();
}

void TcpServerConnection::Shutdown() {
    OnClosed();
    socket_->CloseAfterWrites();
}

}  // namespace sfs
