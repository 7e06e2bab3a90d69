/*
 * Answers HTTP/1.1 requests on a loopback port with blocking calls, using one accepting thread and
 * one thread per connection. The constructor listens and starts acceptLoop, which gives every
 * accepted socket to run on a new thread. There serve repeats reading a request, calling the
 * handler and writing its answer until the connection ends. One mutex guards the stop flag and the
 * list of open sockets, through which the destructor cuts off blocked threads before it joins
 * them.
 */
#include "http/TestServer.h"

#include <sys/socket.h>

#include <algorithm>
#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <cctype>
#include <cstdio>
#include <optional>

namespace test_http {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

std::string ServerRequest::path() const {
    return target.substr(0, target.find('?'));
}

// The first pair of that name wins. For "/a?x=1&y&x=2", "x" gives "1", and "y", which has no '=',
// gives "".
std::string ServerRequest::param(const std::string& name) const {
    const size_t question = target.find('?');
    if (question == std::string::npos) return "";
    const std::string query = target.substr(question + 1);
    size_t at = 0;
    // at may equal the size, as for an empty query, since substr accepts that position. The last
    // pair sets at to size + 1, which ends the loop.
    while (at <= query.size()) {
        const size_t end = std::min(query.find('&', at), query.size());
        const std::string pair = query.substr(at, end - at);
        const size_t eq = pair.find('=');
        if (pair.substr(0, eq) == name) return eq == std::string::npos ? "" : pair.substr(eq + 1);
        at = end + 1;
    }
    return "";
}

namespace {

std::string statusLine(int status) {
    const auto reason = http::obsolete_reason(static_cast<http::status>(status));
    return "HTTP/1.1 " + std::to_string(status) + " " + std::string(reason.data(), reason.size()) +
           "\r\n";
}

// Holds a reference to the stream, so it must not outlive it. serve makes a new one for each
// request, over a plain or a TLS stream alike.
template <class Stream>
class StreamReply : public ServerReply {
public:
    explicit StreamReply(Stream& stream) : stream_(stream) {}

    bool send(int status, const std::string& body, const std::string& contentType) override {
        answered_ = true;
        return write(statusLine(status) + "Content-Type: " + contentType +
                     "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
    }
    // No length is announced, so the client takes the body as unfinished until endChunked sends
    // the zero-size chunk.
    bool beginChunked(int status, const std::string& contentType) override {
        answered_ = true;
        return write(statusLine(status) + "Content-Type: " + contentType +
                     "\r\nTransfer-Encoding: chunked\r\n\r\n");
    }
    bool chunk(const std::string& bytes) override {
        if (bytes.empty()) return true;  // an empty chunk would end the body
        char size[32];
        // The size line is hexadecimal: 26 bytes are announced as "1a".
        std::snprintf(size, sizeof size, "%zx\r\n", bytes.size());
        return write(size + bytes + "\r\n");
    }
    bool endChunked() override { return write("0\r\n\r\n"); }

    bool answered() const { return answered_; }
    bool broken() const { return broken_; }

private:
    // After one failed write the later ones return false without touching the stream, so a
    // streaming handler can stop at the first false.
    bool write(const std::string& bytes) {
        if (broken_) return false;
        beast::error_code ec;
        asio::write(stream_, asio::buffer(bytes), ec);
        broken_ = static_cast<bool>(ec);
        return !broken_;
    }

    Stream& stream_;
    bool answered_ = false;
    bool broken_ = false;
};

template <class Stream>
void serve(Stream& stream, int remotePort, const TestServer::Handler& handler) {
    // Kept across requests, because a read may already take in the start of the next one.
    beast::flat_buffer buffer;
    for (;;) {
        http::request_parser<http::string_body> parser;
        parser.body_limit(64 * 1024 * 1024);
        beast::error_code ec;
        http::read(stream, buffer, parser, ec);
        // A client that hung up, a socket shut down by the destructor, a malformed request and a
        // body over 64 MiB all end here, without an answer.
        if (ec) return;
        const auto& message = parser.get();
        ServerRequest request;
        request.method = std::string(message.method_string());
        request.target = std::string(message.target());
        for (const auto& field : message) {
            std::string name(field.name_string());
            for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            // emplace keeps the first value of a repeated header.
            request.headers.emplace(name, std::string(field.value()));
        }
        request.body = message.body();
        request.remotePort = remotePort;
        StreamReply<Stream> reply(stream);
        handler(request, reply);
        if (!reply.answered()) reply.send(404, "", "text/plain");
        if (reply.broken() || !message.keep_alive()) return;
    }
}

}  // namespace

// Shared by the accepting thread, the connection threads and the destructor. The handler is called
// without the lock, so it may run on several connections at once.
struct TestServer::Impl {
    Handler handler;
    asio::io_context io;
    tcp::acceptor acceptor{io};
    std::optional<asio::ssl::context> tls;
    std::thread acceptThread;
    std::mutex mutex;
    bool stopping = false;
    std::list<tcp::socket*> open;  // to cut off on stop
    std::list<std::thread> connections;

    void acceptLoop() {
        for (;;) {
            tcp::socket socket(io);
            beast::error_code ec;
            acceptor.accept(socket, ec);
            std::lock_guard<std::mutex> lock(mutex);
            // Tested before ec: the accept woken by the destructor fails, and continuing on that
            // error would loop forever.
            if (stopping) return;
            if (ec) continue;
            connections.emplace_back([this, socket = std::move(socket)]() mutable {
                run(std::move(socket));
            });
        }
    }

    void run(tcp::socket socket) {
        beast::error_code ec;
        socket.set_option(tcp::no_delay(true), ec);  // else a reply waits on a delayed ACK
        const int remotePort = socket.remote_endpoint(ec).port();
        if (tls) {
            asio::ssl::stream<tcp::socket> stream(std::move(socket), *tls);
            // The socket was moved into the stream, so the one inside it is tracked, and before
            // the handshake, which can block too.
            if (!track(&stream.next_layer())) return;
            stream.handshake(asio::ssl::stream_base::server, ec);
            if (!ec) serve(stream, remotePort, handler);
            untrack(&stream.next_layer());
        } else {
            if (!track(&socket)) return;
            serve(socket, remotePort, handler);
            untrack(&socket);
        }
    }

    // Refuses a socket whose thread starts only after the destructor went through the list;
    // nothing would cut that one off.
    bool track(tcp::socket* socket) {
        std::lock_guard<std::mutex> lock(mutex);
        if (stopping) return false;
        open.push_back(socket);
        return true;
    }
    void untrack(tcp::socket* socket) {
        std::lock_guard<std::mutex> lock(mutex);
        open.remove(socket);
    }
};

// A certificate or key that can't be loaded throws. A failure to listen doesn't: port_ stays -1
// and no thread starts.
TestServer::TestServer(Handler handler, const Tls* tls) : impl_(std::make_unique<Impl>()) {
    impl_->handler = std::move(handler);
    if (tls) {
        impl_->tls.emplace(asio::ssl::context::tls_server);
        impl_->tls->use_certificate_chain_file(tls->certificatePath);
        impl_->tls->use_private_key_file(tls->keyPath, asio::ssl::context::pem);
    }
    beast::error_code ec;
    const tcp::endpoint at(asio::ip::make_address("127.0.0.1"), 0);
    impl_->acceptor.open(at.protocol(), ec);
    if (!ec) impl_->acceptor.bind(at, ec);
    if (!ec) impl_->acceptor.listen(asio::socket_base::max_listen_connections, ec);
    if (ec) return;
    port_ = impl_->acceptor.local_endpoint().port();
    impl_->acceptThread = std::thread([impl = impl_.get()] { impl->acceptLoop(); });
}

TestServer::~TestServer() {
    if (!impl_->acceptThread.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        impl_->stopping = true;
        // Wakes the blocked accept and every blocked read or write; the threads then end.
        ::shutdown(impl_->acceptor.native_handle(), SHUT_RDWR);
        for (tcp::socket* socket : impl_->open) ::shutdown(socket->native_handle(), SHUT_RDWR);
    }
    // Joined first and without the lock: afterwards nothing adds to connections, and the
    // connection threads need the mutex in untrack to finish.
    impl_->acceptThread.join();
    for (std::thread& connection : impl_->connections) connection.join();
}

}  // namespace test_http
