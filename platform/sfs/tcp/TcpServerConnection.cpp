#include "sfs/tcp/TcpServerConnection.h"

#include <boost/asio/post.hpp>
#include <boost/make_shared.hpp>

#include "sfs/tcp/MessageCodec.h"

namespace sfs {

// Where the session delivers. Called on the server's thread, under the session's lock
// (so the encoding buffer is used by one call at a time): it encodes and sends there,
// and never keeps the connection alive.
class TcpServerConnection::Sink : public TransportSink {
public:
    Sink(std::shared_ptr<boost::asio::io_context> io, std::weak_ptr<TcpServerConnection> connection)
        : io_(std::move(io)), connection_(std::move(connection)) {}

    void Deliver(ServerMessage&& message) override { DeliverCopyOf(message); }

    // The encoding is the copy the client gets.
    void DeliverCopyOf(const ServerMessage& message) override {
        // The session is closed after these; the connection follows once they are out.
        const bool last = message.kind == ServerMessage::Kind::CONNECTION_LOST ||
                          message.kind == ServerMessage::Kind::CONNECTION_REFUSED;
        auto connection = connection_.lock();
        if (!connection) return;
        if (message.kind == ServerMessage::Kind::LOGIN) connection->loggedIn_ = true;
        MessageCodec::FrameInto(message, frame_);
        connection->socket_->Send(frame_.data(), frame_.size());
        MessageCodec::ReleaseIfLarge(frame_);
        if (last) {
            boost::asio::post(*io_, [connection] { connection->socket_->CloseAfterWrites(); });
        }
    }

private:
    std::shared_ptr<boost::asio::io_context> io_;
    std::weak_ptr<TcpServerConnection> connection_;
    std::vector<std::uint8_t> frame_;  // the last frame's encoding, its room reused
};

TcpServerConnection::TcpServerConnection(std::shared_ptr<boost::asio::io_context> io,
                                         std::shared_ptr<FrameSocket> socket,
                                         boost::shared_ptr<Endpoint> endpoint,
                                         const TcpLimits& limits,
                                         std::unique_ptr<ConnectionCounts::Slot> slot)
    : io_(std::move(io)),
      socket_(std::move(socket)),
      endpoint_(std::move(endpoint)),
      limits_(limits),
      slot_(std::move(slot)),
      budget_(limits.requestsPerSecond, limits.requestBurst, RequestBudget::Clock::now()),
      loginTimer_(*io_) {}

void TcpServerConnection::Start() {
    session_ = boost::make_shared<Session>(Session::NextId(),
                                           boost::make_shared<Sink>(io_, weak_from_this()));
    // The socket's handlers keep the connection alive until it closes.
    auto self = shared_from_this();
    socket_->Start([self](const std::uint8_t* body,
                          std::size_t size) { return self->OnFrame(body, size); },
                   [self](const std::string&) { self->OnClosed(); });
    ArmLoginTimer();
    endpoint_->OnConnect(session_);
}

void TcpServerConnection::ArmLoginTimer() {
    if (limits_.loginTimeLimit.count() <= 0) return;
    loginTimer_.expires_after(limits_.loginTimeLimit);
    loginTimer_.async_wait([weak = weak_from_this()](const boost::system::error_code& error) {
        auto self = weak.lock();
        if (error || !self || self->loggedIn_) return;
        self->socket_->Close();
        self->OnClosed();
    });
}

bool TcpServerConnection::OnFrame(const std::uint8_t* body, std::size_t size) {
    // Spent before anything is decoded: a flood costs the server as little as it can.
    if (!budget_.Spend(RequestBudget::Clock::now())) return false;
    if (limits_.maxQueuedRequests > 0 && session_->QueuedRequests() >= limits_.maxQueuedRequests)
        return false;
    ClientMessage message;
    if (!MessageCodec::DecodeClientInto(body, size, limits_.maxFrameValues, message)) return false;
    if (!session_->IsOpen()) return true;
    if (socket_->MoreBuffered())
        endpoint_->OnMessage(session_, std::move(message));
    else if (endpoint_->OnLoneMessage(session_, std::move(message)))
        socket_->ReadOnAtOnce();
    return true;
}

void TcpServerConnection::OnClosed() {
    loginTimer_.cancel();
    if (session_->Detach()) endpoint_->OnDisconnect(session_);
}

void TcpServerConnection::Shutdown() {
    OnClosed();
    socket_->CloseAfterWrites();
}

}  // namespace sfs
