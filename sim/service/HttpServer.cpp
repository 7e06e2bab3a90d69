#include "service/HttpServer.h"

#include <algorithm>
#include <atomic>
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <cctype>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace sim {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "%XX" decoded, and with `plusIsBlank` "+" too; a "%" without two hex digits stays as it is.
std::string decode(const std::string& text, bool plusIsBlank) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%' && i + 2 < text.size()) {
            const int high = hexValue(text[i + 1]);
            const int low = hexValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                out.push_back(static_cast<char>(high * 16 + low));
                i += 2;
                continue;
            }
        }
        out.push_back(plusIsBlank && c == '+' ? ' ' : c);
    }
    return out;
}

void parseQuery(const std::string& query, std::multimap<std::string, std::string>& out) {
    size_t at = 0;
    while (at < query.size()) {
        const size_t end = std::min(query.find('&', at), query.size());
        const std::string pair = query.substr(at, end - at);
        if (!pair.empty()) {
            const size_t eq = pair.find('=');
            out.emplace(decode(pair.substr(0, eq), true), eq == std::string::npos
                                                              ? std::string()
                                                              : decode(pair.substr(eq + 1), true));
        }
        at = end + 1;
    }
}

std::string lowerCase(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool isParseError(const beast::error_code& ec) {
    return ec.category() == http::make_error_code(http::error::bad_target).category() &&
           ec != http::error::end_of_stream && ec != http::error::partial_message;
}

unsigned workerCount(unsigned asked) {
    if (asked > 0) return asked;
    return std::max(16u, 2 * std::thread::hardware_concurrency());
}

}  // namespace

std::string HttpRequest::header(const std::string& lowerCaseName) const {
    auto found = headers.find(lowerCaseName);
    return found == headers.end() ? std::string() : found->second;
}

class HttpServer::Impl {
public:
    Impl(Limits limits, Handler handler)
        : limits_(limits),
          handler_(std::move(handler)),
          ioc_(static_cast<int>(std::max(1u, limits.ioThreads))),
          acceptor_(asio::make_strand(ioc_)),
          retry_(acceptor_.get_executor()),
          workers_(workerCount(limits.workers)) {}

    int listen(const std::string& host, int port, std::string& error);
    void start();
    void stop();

private:
    class Connection;
    void accept();

    // Hands a read request to a worker; false once stop() has begun.
    template <typename Work>
    bool handOver(Work work);
    void finished() { --inFlight_; }
    bool stopping() {
        std::lock_guard<std::mutex> lock(handOverMutex_);
        return stopping_;
    }
    // A connection from `address` counts from its accept to its end; false when that
    // address has all it may have.
    bool takeAddress(const std::string& address);
    void giveAddress(const std::string& address);

    // Declared before the I/O context: connections that the context destroys count down here.
    const Limits limits_;
    const Handler handler_;
    std::atomic<size_t> connections_{0};
    std::mutex addressMutex_;
    std::map<std::string, size_t> perAddress_;  // only addresses with connections
    std::mutex handOverMutex_;
    bool stopping_ = false;
    std::atomic<size_t> inFlight_{0};  // handed to a worker, reply not yet written
    asio::io_context ioc_;
    // The acceptor and its retry timer share a strand: stop() closes it from another thread.
    tcp::acceptor acceptor_;
    asio::steady_timer retry_;
    // Declared after the context: requests it abandons hold connections of that context.
    asio::thread_pool workers_;
    std::vector<std::thread> threads_;
    bool started_ = false;
    bool stopped_ = false;
};

// One client's connection: its requests one after another, each read whole
// within the limits, handed to a worker, and its reply written back. It is kept
// open for the client's next request unless the client or a refusal closes it;
// the wait for that request counts in its request time, so an idle connection
// is closed once that is up.
class HttpServer::Impl::Connection : public std::enable_shared_from_this<Connection> {
public:
    // The address's connection was taken already (takeAddress).
    Connection(tcp::socket socket, Impl& server, std::string peer)
        : stream_(std::move(socket)), server_(server), peer_(std::move(peer)) {
        ++server_.connections_;
        beast::error_code ec;
        // Without it a reply can wait on the client's delayed acknowledgement.
        stream_.socket().set_option(tcp::no_delay(true), ec);
    }
    ~Connection() {
        server_.giveAddress(peer_);
        --server_.connections_;
    }

    void start() {
        asio::dispatch(stream_.get_executor(), [self = shared_from_this()] { self->readHeader(); });
    }

private:
    const Limits& limits() const { return server_.limits_; }

    void readHeader() {
        parser_.emplace();
        parser_->header_limit(static_cast<std::uint32_t>(limits().maxHeaderBytes));
        parser_->body_limit(limits().maxPostBodyBytes);
        // One deadline for the whole request, header and body.
        stream_.expires_after(limits().requestTime);
        http::async_read_header(
            stream_, buffer_, *parser_,
            [self = shared_from_this()](beast::error_code ec, size_t) { self->onHeader(ec); });
    }

    void onHeader(beast::error_code ec) {
        if (ec) return fail(ec);
        const auto& head = parser_->get();
        const auto fields = static_cast<size_t>(std::distance(head.begin(), head.end()));
        if (fields > limits().maxHeaderCount) return refuse(431);
        const size_t limit =
            head.method() == http::verb::post ? limits().maxPostBodyBytes : limits().maxBodyBytes;
        // Refused on its declared length, before a byte of the body is read.
        if (const auto length = parser_->content_length(); length && *length > limit) {
            return refuse(413);
        }
        parser_->body_limit(limit);
        if (beast::iequals(head[http::field::expect], "100-continue")) {
            auto proceed =
                std::make_shared<http::response<http::empty_body>>(http::status::continue_, 11);
            http::async_write(stream_, *proceed,
                              [self = shared_from_this(), proceed](beast::error_code e, size_t) {
                                  if (e) return self->close();
                                  self->readBody();
                              });
            return;
        }
        readBody();
    }

    void readBody() {
        http::async_read(
            stream_, buffer_, *parser_,
            [self = shared_from_this()](beast::error_code ec, size_t) { self->onRequest(ec); });
    }

    void onRequest(beast::error_code ec) {
        if (ec) return fail(ec);
        http::request<http::string_body> message = parser_->release();
        parser_.reset();
        HttpRequest request;
        request.method = std::string(message.method_string());
        const std::string target(message.target());
        const size_t question = target.find('?');
        request.path = decode(target.substr(0, question), false);
        if (question != std::string::npos) parseQuery(target.substr(question + 1), request.query);
        for (const auto& field : message) {
            request.headers.emplace(lowerCase(std::string(field.name_string())),
                                    std::string(field.value()));
        }
        request.body = std::move(message.body());
        request.peerAddress = peer_;
        const bool keepAlive = message.keep_alive();
        const bool handed = server_.handOver(
            [self = shared_from_this(), request = std::move(request), keepAlive] {
                auto response = std::make_shared<HttpResponse>();
                try {
                    self->server_.handler_(request, *response);
                } catch (...) {
                    *response = HttpResponse();
                    response->status = 500;
                }
                asio::post(self->stream_.get_executor(), [self, response, keepAlive] {
                    self->write(*response, keepAlive, [self] { self->server_.finished(); });
                });
            });
        if (!handed) close();
    }

    void fail(beast::error_code ec) {
        if (ec == http::error::header_limit) return refuse(431);
        if (ec == http::error::body_limit) return refuse(413);
        if (isParseError(ec)) return refuse(400);
        close();  // a timeout, the client gone, a broken socket
    }

    void refuse(int status) {
        HttpResponse response;
        response.status = status;
        response.contentType = "text/plain; charset=utf-8";
        write(response, false, [] {});
    }

    // Once stop() has begun the reply closes the connection: no further request is read.
    template <typename Done>
    void write(const HttpResponse& response, bool keepAlive, Done done) {
        auto message = std::make_shared<http::response<http::string_body>>(
            static_cast<http::status>(response.status), 11);
        message->set(http::field::content_type, response.contentType);
        message->body() = response.body;
        const bool again = keepAlive && !server_.stopping();
        message->keep_alive(again);
        message->prepare_payload();
        stream_.expires_after(limits().requestTime);
        http::async_write(
            stream_, *message,
            [self = shared_from_this(), message, again, done](beast::error_code ec, size_t) {
                if (ec || !again) {
                    self->close();
                } else {
                    self->readHeader();
                }
                done();
            });
    }

    void close() {
        beast::error_code ignored;
        stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
        stream_.socket().close(ignored);
    }

    beast::tcp_stream stream_;
    Impl& server_;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
    std::string peer_;
};

int HttpServer::Impl::listen(const std::string& host, int port, std::string& error) {
    beast::error_code ec;
    const asio::ip::address address = asio::ip::make_address(host, ec);
    if (ec) {
        error = "not an IP address: " + host;
        return -1;
    }
    const tcp::endpoint endpoint(address, static_cast<unsigned short>(port));
    acceptor_.open(endpoint.protocol(), ec);
    if (!ec) acceptor_.set_option(asio::socket_base::reuse_address(true), ec);
    if (!ec) acceptor_.bind(endpoint, ec);
    if (!ec) acceptor_.listen(limits_.backlog, ec);
    if (ec) {
        error = ec.message();
        acceptor_.close(ec);
        return -1;
    }
    return acceptor_.local_endpoint(ec).port();
}

void HttpServer::Impl::accept() {
    acceptor_.async_accept(asio::make_strand(ioc_),
                           [this](beast::error_code ec, tcp::socket socket) {
                               if (ec == asio::error::operation_aborted || !acceptor_.is_open())
                                   return;
                               if (ec) {
                                   // Out of descriptors, say: try again shortly rather than spin.
                                   retry_.expires_after(std::chrono::milliseconds(10));
                                   retry_.async_wait([this](beast::error_code e) {
                                       if (!e) accept();
                                   });
                                   return;
                               }
                               beast::error_code peerError;
                               const tcp::endpoint peer = socket.remote_endpoint(peerError);
                               std::string address =
                                   peerError ? std::string() : peer.address().to_string();
                               if (peerError || connections_ >= limits_.maxConnections ||
                                   !takeAddress(address)) {
                                   beast::error_code ignored;
                                   socket.close(ignored);
                               } else {
                                   std::make_shared<Connection>(std::move(socket), *this,
                                                                std::move(address))
                                       ->start();
                               }
                               accept();
                           });
}

bool HttpServer::Impl::takeAddress(const std::string& address) {
    std::lock_guard<std::mutex> lock(addressMutex_);
    size_t& open = perAddress_[address];
    if (open >= limits_.maxConnectionsPerAddress) {
        if (open == 0) perAddress_.erase(address);
        return false;
    }
    ++open;
    return true;
}

void HttpServer::Impl::giveAddress(const std::string& address) {
    std::lock_guard<std::mutex> lock(addressMutex_);
    auto it = perAddress_.find(address);
    if (it != perAddress_.end() && --it->second == 0) perAddress_.erase(it);
}

void HttpServer::Impl::start() {
    if (started_ || !acceptor_.is_open()) return;
    started_ = true;
    accept();
    for (unsigned i = 0; i < std::max(1u, limits_.ioThreads); ++i) {
        threads_.emplace_back([this] { ioc_.run(); });
    }
}

template <typename Work>
bool HttpServer::Impl::handOver(Work work) {
    std::lock_guard<std::mutex> lock(handOverMutex_);
    if (stopping_) return false;
    ++inFlight_;
    asio::post(workers_, std::move(work));
    return true;
}

void HttpServer::Impl::stop() {
    if (!started_ || stopped_) return;
    stopped_ = true;
    asio::post(acceptor_.get_executor(), [this] {
        beast::error_code ignored;
        acceptor_.close(ignored);
        retry_.cancel();
    });
    {
        std::lock_guard<std::mutex> lock(handOverMutex_);
        stopping_ = true;
    }
    // Every request handed over is answered; requests still being read are dropped.
    workers_.join();
    const auto deadline = std::chrono::steady_clock::now() + limits_.requestTime;
    while (inFlight_ > 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ioc_.stop();
    for (auto& t : threads_) t.join();
    threads_.clear();
    beast::error_code ignored;
    acceptor_.close(ignored);
}

HttpServer::HttpServer(Limits limits, Handler handler)
    : impl_(std::make_unique<Impl>(limits, std::move(handler))) {}

HttpServer::~HttpServer() {
    stop();
}

int HttpServer::listen(const std::string& host, int port, std::string& error) {
    return impl_->listen(host, port, error);
}

void HttpServer::start() {
    impl_->start();
}

void HttpServer::stop() {
    impl_->stop();
}

}  // namespace sim
