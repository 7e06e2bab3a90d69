#include "sfs/tcp/TcpTransport.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/post.hpp>

#include "sfs/ClientDisconnectionReason.h"
#include "sfs/tcp/FrameBuffer.h"
#include "sfs/tcp/MessageCodec.h"

namespace sfs {

namespace {

using boost::asio::ip::tcp;

}  // namespace

// One connection's state, shared by the client thread and the io thread. The io
// objects are touched only on the io thread; the sink only under the mutex.
struct TcpTransport::Link : std::enable_shared_from_this<TcpTransport::Link> {
    explicit Link(const TcpLimits& limits)
        : limits(limits),
          work(io.get_executor()),
          resolver(io),
          connectTimer(io),
          pending(io) {}

    // Hands a message to the client unless it has left. The connection's end is told once.
    void Deliver(ServerMessage message) {
        std::lock_guard<std::mutex> lock(mutex);
        if (!sink || ended) return;
        const bool last = message.kind == ServerMessage::Kind::CONNECTION_LOST ||
                          message.kind == ServerMessage::Kind::CONNECTION_REFUSED;
        sink->Deliver(std::move(message));
        if (last) ended = true;
    }

    void Start(const std::string& host, int port) {
        connectTimer.expires_after(limits.connectTimeLimit);
        connectTimer.async_wait([self = shared_from_this()](const boost::system::error_code& e) {
            if (e || self->frames) return;
            self->resolver.cancel();
            boost::system::error_code ignored;
            self->pending.close(ignored);
            self->Deliver(ServerMessage::ConnectionRefused("the connect timed out"));
        });
        resolver.async_resolve(
            host, std::to_string(port),
            [self = shared_from_this()](const boost::system::error_code& error,
                                        const tcp::resolver::results_type& results) {
                if (error) return self->Refuse(error.message());
                boost::asio::async_connect(
                    self->pending, results,
                    [self](const boost::system::error_code& e, const tcp::endpoint&) {
                        if (e) return self->Refuse(e.message());
                        self->Connected();
                    });
            });
    }

    void Refuse(const std::string& why) {
        connectTimer.cancel();
        Deliver(ServerMessage::ConnectionRefused(why));
    }

    void Connected() {
        connectTimer.cancel();
        frames = std::make_shared<FrameSocket>(std::move(pending), limits);
        std::weak_ptr<Link> weak = shared_from_this();
        frames->Start(
            [weak](const std::uint8_t* body, std::size_t size) {
                auto self = weak.lock();
                if (!self) return false;
                auto message = MessageCodec::DecodeServer(body, size);
                if (!message) return false;
                self->Deliver(std::move(*message));
                return true;
            },
            [weak](const std::string&) {
                if (auto self = weak.lock())
                    self->Deliver(ServerMessage::ConnectionLost(ClientDisconnectionReason::UNKNOWN));
            });
        for (auto& frame : queued) frames->Write(std::move(frame));
        queued.clear();
    }

    void Write(FrameSocket::Frame frame) {
        if (frames) return frames->Write(std::move(frame));
        queued.push_back(std::move(frame));
    }

    void Close() {
        connectTimer.cancel();
        resolver.cancel();
        boost::system::error_code ignored;
        pending.close(ignored);
        if (frames) frames->CloseAfterWrites();
        queued.clear();
    }

    const TcpLimits limits;
    boost::asio::io_context io;
    boost::asio::executor_work_guard<boost::asio::io_context::executor_type> work;
    tcp::resolver resolver;
    boost::asio::steady_timer connectTimer;
    tcp::socket pending;  // until connected
    std::shared_ptr<FrameSocket> frames;
    std::vector<FrameSocket::Frame> queued;  // sent before the connect completed

    std::mutex mutex;
    boost::shared_ptr<TransportSink> sink;
    bool ended = false;
};

TcpTransport::TcpTransport(TcpLimits limits) : limits_(limits) {}

TcpTransport::~TcpTransport() {
    Disconnect();
}

void TcpTransport::Connect(const std::string& host, int port,
                           boost::shared_ptr<TransportSink> sink) {
    Disconnect();
    link_ = std::make_shared<Link>(limits_);
    link_->sink = std::move(sink);
    boost::asio::post(link_->io, [link = link_, host, port] { link->Start(host, port); });
    thread_ = std::thread([link = link_] { link->io.run(); });
}

void TcpTransport::Send(const ClientMessage& message) {
    if (!link_) return;
    std::vector<std::uint8_t> body;
    MessageCodec::Encode(message, body);
    auto frame = std::make_shared<const std::vector<std::uint8_t>>(FrameBuffer::Frame(body));
    boost::asio::post(link_->io, [link = link_, frame] { link->Write(frame); });
}

void TcpTransport::Disconnect() {
    if (!link_) return;
    {
        std::lock_guard<std::mutex> lock(link_->mutex);
        link_->sink.reset();
    }
    boost::asio::post(link_->io, [link = link_] { link->Close(); });
    link_->work.reset();
    if (thread_.joinable()) thread_.join();
    link_.reset();
}

}  // namespace sfs
