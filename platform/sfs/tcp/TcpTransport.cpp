#include "sfs/tcp/TcpTransport.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <vector>

#include "sfs/ClientDisconnectionReason.h"
#include "sfs/tcp/FrameSocket.h"
#include "sfs/tcp/MessageCodec.h"

namespace sfs {

namespace {

using boost::asio::ip::tcp;

}  // namespace

// One connection, used only on the client's thread.
struct TcpTransport::Link : std::enable_shared_from_this<TcpTransport::Link> {
    explicit Link(const TcpLimits& limits)
        : limits(limits), resolver(io), connectTimer(io), pending(io) {}

    // A connection's end is told once; nothing follows it.
    static bool Ends(ServerMessage::Kind kind) {
        return kind == ServerMessage::Kind::CONNECTION_LOST ||
               kind == ServerMessage::Kind::CONNECTION_REFUSED;
    }

    // Hands a message to the client unless it has left.
    void Deliver(ServerMessage&& message) {
        if (!sink || ended) return;
        ended = Ends(message.kind);
        sink->Deliver(std::move(message));
    }

    // Decodes a frame's body straight into the client's queue; false: it does not decode.
    bool DeliverFrame(const std::uint8_t* body, std::size_t size) {
        struct Decode final : TransportSink::Builder {
            Decode(const std::uint8_t* body, std::size_t size) : body(body), size(size) {}
            bool Build(ServerMessage& message) override {
                if (!MessageCodec::DecodeServerInto(body, size, message)) return false;
                kind = message.kind;
                return true;
            }
            const std::uint8_t* body;
            std::size_t size;
            ServerMessage::Kind kind = ServerMessage::Kind::PONG;
        } decode(body, size);
        if (!sink || ended) {
            ServerMessage ignored;
            if (!decode.Build(ignored)) return false;
        } else {
            if (!sink->DeliverBuilt(decode)) return false;
            ended = Ends(decode.kind);
        }
        delivered = true;
        return true;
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
        frames->ResumeReadsByOwner();
        std::weak_ptr<Link> weak = shared_from_this();
        frames->Start(
            [weak](const std::uint8_t* body, std::size_t size) {
                auto self = weak.lock();
                return self && self->DeliverFrame(body, size);
            },
            [weak](const std::string&) {
                if (auto self = weak.lock())
                    self->Deliver(ServerMessage::ConnectionLost(ClientDisconnectionReason::UNKNOWN));
            });
        for (const auto& frame : queued) frames->Send(frame.data(), frame.size());
        queued.clear();
    }

    void Send(const ClientMessage& message) {
        MessageCodec::FrameInto(message, encoding);
        if (frames) {
            frames->Send(encoding.data(), encoding.size());
            MessageCodec::ReleaseIfLarge(encoding);
        } else {
            queued.push_back(encoding);
        }
    }

    // Ends once frames were delivered, so the client handles them before the socket's
    // next read costs a system call; that read starts next time.
    void Poll() {
        delivered = false;
        // The read after the frames the last poll delivered, now that the client has handled them.
        if (frames) frames->ResumeRead();
        while (!delivered && io.poll_one() > 0) {
        }
    }

    void Drain() { io.poll(); }

    // Whatever was already sent stays with the kernel, which still delivers it.
    void Close() {
        sink.reset();
        connectTimer.cancel();
        resolver.cancel();
        boost::system::error_code ignored;
        pending.close(ignored);
        if (frames) frames->Close();
        queued.clear();
        // The cancelled operations finish here, so nothing is left waiting on `io`.
        Drain();
    }

    const TcpLimits limits;
    // Its sockets and timers are used on the client's thread alone, so their I/O takes no
    // locks; only the resolver's answer comes from another thread, through the locked queue.
    boost::asio::io_context io{BOOST_ASIO_CONCURRENCY_HINT_UNSAFE_IO};
    // Never out of work, so `io` never stops and a poll needs no check (a locked one) for
    // a stop to undo.
    boost::asio::executor_work_guard<boost::asio::io_context::executor_type> keepPolling{
        io.get_executor()};
    tcp::resolver resolver;
    boost::asio::steady_timer connectTimer;
    tcp::socket pending;  // until connected
    std::shared_ptr<FrameSocket> frames;
    std::vector<std::vector<std::uint8_t>> queued;  // sent before the connect completed
    std::vector<std::uint8_t> encoding;  // the last frame sent, its room reused
    boost::shared_ptr<TransportSink> sink;
    bool ended = false;
    bool delivered = false;  // in this Poll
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
    link_->Start(host, port);
}

void TcpTransport::Send(const ClientMessage& message) {
    if (!link_) return;
    link_->Send(message);
}

void TcpTransport::Poll() {
    if (link_) link_->Poll();
}

void TcpTransport::Disconnect() {
    if (!link_) return;
    link_->Close();
    link_.reset();
}

}  // namespace sfs
