#include "service/HttpServer.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

#include "service/HttpReplyHead.h"
#include "service/HttpRequestParser.h"

namespace sim {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

namespace {

bool isParseError(const beast::error_code& ec) {
    return ec.category() == http::make_error_code(http::error::bad_target).category() &&
           ec != http::error::end_of_stream && ec != http::error::partial_message;
}

// Connections taken from the backlog in one go after each accept completes.
constexpr size_t kAcceptsPerTurn = 256;
// What a kept connection reads at once when its next request begins.
constexpr size_t kFirstRead = 4096;

// Grows the process's descriptor table now to hold `connections` more, within the open-files
// limit. The kernel grows it by doubling, and each growth in a process of many threads holds
// every thread opening a descriptor for a grace period of milliseconds: a burst of new
// clients would wait on it several times over.
void reserveDescriptors(int someDescriptor, size_t connections) {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur < 2) return;
    const rlim_t wanted = static_cast<rlim_t>(connections) + 64;
    const rlim_t highest = std::min(wanted, limit.rlim_cur - 1);
    // The lowest free descriptor at or above `highest`: it never replaces one in use.
    const int probe = ::fcntl(someDescriptor, F_DUPFD_CLOEXEC, static_cast<int>(highest));
    if (probe >= 0) ::close(probe);
}

unsigned workerCount(unsigned asked) {
    if (asked > 0) return asked;
    return std::max(16u, 2 * std::thread::hardware_concurrency());
}

unsigned ioThreadCount(unsigned asked) {
    if (asked > 0) return asked;
    return std::max(4u, std::thread::hardware_concurrency());
}

}  // namespace

std::string HttpRequest::header(const std::string& lowerCaseName) const {
    auto found = headers.find(lowerCaseName);
    return found == headers.end() ? std::string() : found->second;
}

class HttpServer::Impl {
public:
    Impl(Limits limits, Router router)
        : limits_(limits),
          router_(std::move(router)),
          contexts_(makeContexts(ioThreadCount(limits.ioThreads))),
          acceptor_(asio::make_strand(*contexts_.front())),
          retry_(acceptor_.get_executor()),
          workers_(workerCount(limits.workers)) {}

    int listen(const std::string& host, int port, std::string& error);
    void start();
    void stop();

private:
    class Connection;
    static std::vector<std::unique_ptr<asio::io_context>> makeContexts(unsigned count);
    asio::io_context& nextContext() { return *contexts_[nextContext_++ % contexts_.size()]; }
    void accept();
    // Serves an accepted socket, or closes it when a connection cap is reached.
    void admit(tcp::socket socket);

    // Hands a read request to a worker; false once stop() has begun.
    template <typename Work>
    bool handOver(Work work);
    // Counts a request the I/O thread answers itself; false once stop() has begun.
    bool beginInline();
    void finished() { --inFlight_; }
    bool stopping() const { return stopping_; }
    // A connection from `address` counts from its accept to its end; false when that
    // address has all it may have.
    bool takeAddress(const std::string& address);
    void giveAddress(const std::string& address);

    // Declared before the I/O contexts: connections that they destroy count down here.
    const Limits limits_;
    const Router router_;
    std::atomic<size_t> connections_{0};
    std::mutex addressMutex_;
    std::map<std::string, size_t> perAddress_;  // only addresses with connections
    std::mutex handOverMutex_;  // a hand-over to the workers is never posted after stop() joins them
    std::atomic<bool> stopping_{false};
    std::atomic<size_t> inFlight_{0};  // handed to a worker, reply not yet written
    // One context per I/O thread: a connection lives on one of them, so its reads, its
    // handler and its reply run on that thread with no hand-over and no lock between threads.
    std::vector<std::unique_ptr<asio::io_context>> contexts_;
    size_t nextContext_ = 0;  // where the next connection goes; on the acceptor's strand
    // The acceptor and its retry timer share a strand: stop() closes it from another thread.
    tcp::acceptor acceptor_;
    asio::steady_timer retry_;
    // Declared after the contexts: requests it abandons hold connections of theirs.
    asio::thread_pool workers_;
    std::vector<std::thread> threads_;
    bool started_ = false;
    bool stopped_ = false;
};

// One client's connection, on one I/O thread: its requests one after another, each
// read whole within the limits, answered (by a worker when it may block), and its
// reply written back. It is kept open for the client's next request unless the
// client or a refusal closes it; it waits at most the idle time for that request's
// first byte, and the request's own time runs from there.
class HttpServer::Impl::Connection : public std::enable_shared_from_this<Connection> {
public:
    // The address's connection was taken already (takeAddress).
    Connection(tcp::socket socket, Impl& server, std::string peer)
        : stream_(std::move(socket)),
          idle_(stream_.get_executor()),
          server_(server),
          peer_(std::move(peer)) {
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
        newParser();
        readRestOfHeader();
    }

    void newParser() {
        parser_.emplace();
        parser_->header_limit(static_cast<std::uint32_t>(limits().maxHeaderBytes));
        parser_->body_limit(limits().maxPostBodyBytes);
    }

    void readRestOfHeader() {
        // One deadline for the whole request, header and body.
        stream_.expires_after(limits().requestTime);
        http::async_read_header(
            stream_, buffer_, *parser_,
            [self = shared_from_this()](beast::error_code ec, size_t) { self->onHeader(ec); });
    }

    void onHeader(beast::error_code ec) {
        if (ec) return fail(ec);
        if (parser_->fieldCount() > limits().maxHeaderCount) return refuse(431);
        const HttpRequest& head = parser_->request();
        const size_t limit =
            head.method == "POST" ? limits().maxPostBodyBytes : limits().maxBodyBytes;
        // Refused on its declared length, before a byte of the body is read.
        if (const auto length = parser_->content_length(); length && *length > limit) {
            return refuse(413);
        }
        parser_->body_limit(limit);
        if (parser_->is_done()) return onRequest({});  // no body to wait for
        if (beast::iequals(head.header("expect"), "100-continue")) {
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
        const bool keepAlive = parser_->keepAlive();
        HttpRequest request = std::move(parser_->request());
        parser_.reset();
        request.peerAddress = peer_;
        Answer answer = route(std::move(request));
        if (!answer.mayBlock) {
            if (!server_.beginInline()) return close();
            HttpResponse response;
            run(answer, response);
            write(std::move(response), keepAlive,
                  [self = shared_from_this()] { self->server_.finished(); });
            return;
        }
        const bool handed = server_.handOver(
            [self = shared_from_this(), answer = std::move(answer), keepAlive] {
                auto response = std::make_shared<HttpResponse>();
                self->run(answer, *response);
                asio::post(self->stream_.get_executor(), [self, response, keepAlive] {
                    self->write(std::move(*response), keepAlive,
                                [self] { self->server_.finished(); });
                });
            });
        if (!handed) close();
    }

    // A router or an answer that throws gives 500.
    Answer route(HttpRequest&& request) {
        try {
            return server_.router_(std::move(request));
        } catch (...) {
            return {false, &serverError};
        }
    }

    static void run(const Answer& answer, HttpResponse& response) {
        try {
            answer.run(response);
        } catch (...) {
            serverError(response);
        }
    }

    static void serverError(HttpResponse& response) {
        response = HttpResponse();
        response.status = 500;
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
        write(std::move(response), false, [] {});
    }

    // Once stop() has begun the reply closes the connection: no further request is read. The
    // head is written by hand, mostly kept from the last reply, in one write with the body: a
    // general serializer costs a quarter of a small call. A status that takes no body is sent
    // without it. A small reply almost always fits the socket's buffer at once: sent so, without
    // waiting, it needs no timer, no completion handed back through the I/O queue and no copy
    // of its body; the rest of a larger one is kept by the connection and written within the
    // request time (a connection has one reply out at a time).
    template <typename Done>
    void write(HttpResponse&& response, bool keepAlive, Done done) {
        const bool again = keepAlive && !server_.stopping();
        if (takesNoBody(response.status)) response.body.clear();
        const std::string& head =
            heads_.make(response.status, response.contentType, response.body.size(), again);
        beast::error_code ec;
        auto& socket = stream_.socket();
        if (!socket.non_blocking()) socket.non_blocking(true, ec);
        const size_t sent = ec ? 0 : socket.write_some(replyBuffers(head, response.body), ec);
        if (ec && ec != asio::error::would_block) {
            close();
            return done();
        }
        if (sent == head.size() + response.body.size()) {
            written(again);
            return done();
        }
        body_ = std::move(response.body);
        beast::buffers_suffix<ReplyBuffers> rest(replyBuffers(head, body_));
        rest.consume(sent);
        stream_.expires_after(limits().requestTime);
        asio::async_write(stream_, rest,
                          [self = shared_from_this(), again, done](beast::error_code e, size_t) {
                              self->body_ = std::string();
                              if (e) {
                                  self->close();
                              } else {
                                  self->written(again);
                              }
                              done();
                          });
    }

    using ReplyBuffers = std::array<asio::const_buffer, 2>;
    static ReplyBuffers replyBuffers(const std::string& head, const std::string& body) {
        return {asio::buffer(head), asio::buffer(body)};
    }

    void written(bool again) {
        if (again) {
            awaitNext();
        } else {
            close();
        }
    }

    // A kept connection waits up to the idle time for the next request's first byte; that
    // request's own time starts there. It waits for the socket to be readable rather than
    // reading at once: just after a reply the next request is almost never there yet, and a
    // read begun now would cost a system call that finds nothing.
    // The idle timer is not set again for every wait: each wait notes when it began, and a timer
    // already on its way, which can only be due earlier, looks at that when it fires and waits
    // on for the rest. A busy connection's calls then cost no timer of their own.
    void awaitNext() {
        if (buffer_.size() > 0) return readHeader();  // it came with the last one
        idling_ = true;
        idleSince_ = std::chrono::steady_clock::now();
        if (!idleArmed_) armIdle(idleSince_ + limits().idleTime);
        awaitBytes();
    }

    void armIdle(std::chrono::steady_clock::time_point due) {
        idleArmed_ = true;
        idle_.expires_at(due);
        idle_.async_wait([self = shared_from_this()](beast::error_code ec) { self->onIdle(ec); });
    }

    void onIdle(beast::error_code ec) {
        idleArmed_ = false;
        // Cancelled when the connection closed; serving a request, which its own time bounds,
        // it is set again when the connection next waits.
        if (ec || !idling_) return;
        const auto due = idleSince_ + limits().idleTime;
        if (std::chrono::steady_clock::now() >= due) return close();  // idle too long
        armIdle(due);
    }

    void awaitBytes() {
        stream_.socket().async_wait(tcp::socket::wait_read,
                                    [self = shared_from_this()](beast::error_code ec) {
                                        self->onReadable(ec);
                                    });
    }

    void onReadable(beast::error_code ec) {
        auto& socket = stream_.socket();
        if (!ec && !socket.non_blocking()) socket.non_blocking(true, ec);
        const size_t n = ec ? 0 : socket.read_some(buffer_.prepare(kFirstRead), ec);
        if (ec == asio::error::would_block) return awaitBytes();  // woken for nothing
        idling_ = false;
        if (ec) return close();  // closed for idling, stopped, or the client gone
        buffer_.commit(n);
        parseArrived();
    }

    // The request that its first read brought is parsed at once when its head is whole: no
    // timer is armed and nothing goes back through the I/O queue for it. One that came in part
    // is read on within its time, which starts here, at its first byte.
    void parseArrived() {
        newParser();
        beast::error_code ec;
        buffer_.consume(parser_->put(buffer_.data(), ec));
        if (ec == http::error::need_more || (!ec && !parser_->is_header_done())) {
            return readRestOfHeader();
        }
        if (ec) return fail(ec);
        if (!parser_->is_done()) stream_.expires_after(limits().requestTime);  // its body's time
        onHeader({});
    }

    void close() {
        idle_.cancel();  // its wait holds the connection
        beast::error_code ignored;
        stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
        stream_.socket().close(ignored);
    }

    beast::tcp_stream stream_;
    asio::steady_timer idle_;  // a kept connection's wait for its next request
    bool idling_ = false;
    bool idleArmed_ = false;  // its wait is on its way
    std::chrono::steady_clock::time_point idleSince_;  // when the current wait began
    Impl& server_;
    beast::flat_buffer buffer_;
    std::optional<HttpRequestParser> parser_;
    std::string peer_;
    ReplyHeads heads_;  // the reply's head, kept while its rest is written
    std::string body_;  // a reply's body while its rest is written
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
    // accept() takes what is waiting without blocking the strand.
    if (!ec) acceptor_.non_blocking(true, ec);
    if (ec) {
        error = ec.message();
        acceptor_.close(ec);
        return -1;
    }
    reserveDescriptors(acceptor_.native_handle(), limits_.maxConnections);
    return acceptor_.local_endpoint(ec).port();
}

void HttpServer::Impl::accept() {
    acceptor_.async_accept(nextContext(),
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
                               admit(std::move(socket));
                               // The rest of a burst at once: one accept per turn of the busy
                               // I/O threads' queue would keep the last of 200 new clients
                               // waiting a third of a second for its first byte.
                               for (size_t i = 0; i < kAcceptsPerTurn; ++i) {
                                   beast::error_code more;
                                   tcp::socket next = acceptor_.accept(nextContext(), more);
                                   if (more) break;
                                   admit(std::move(next));
                               }
                               accept();
                           });
}

void HttpServer::Impl::admit(tcp::socket socket) {
    beast::error_code peerError;
    const tcp::endpoint peer = socket.remote_endpoint(peerError);
    std::string address = peerError ? std::string() : peer.address().to_string();
    if (peerError || connections_ >= limits_.maxConnections || !takeAddress(address)) {
        beast::error_code ignored;
        socket.close(ignored);
        return;
    }
    std::make_shared<Connection>(std::move(socket), *this, std::move(address))->start();
}

std::vector<std::unique_ptr<asio::io_context>> HttpServer::Impl::makeContexts(unsigned count) {
    std::vector<std::unique_ptr<asio::io_context>> contexts;
    for (unsigned i = 0; i < count; ++i) contexts.push_back(std::make_unique<asio::io_context>(1));
    return contexts;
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
    for (auto& context : contexts_) {
        threads_.emplace_back([this, io = context.get()] {
            // Runs until stop(), connections or none.
            auto work = asio::make_work_guard(*io);
            io->run();
        });
    }
}

// Counted before stopping_ is read: stop() sets stopping_ before it waits for inFlight_, so
// either it sees this request counted or the request sees it stopping.
bool HttpServer::Impl::beginInline() {
    ++inFlight_;
    if (!stopping_) return true;
    --inFlight_;
    return false;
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
    for (auto& context : contexts_) context->stop();
    for (auto& t : threads_) t.join();
    threads_.clear();
    beast::error_code ignored;
    acceptor_.close(ignored);
}

HttpServer::HttpServer(Limits limits, Router router)
    : impl_(std::make_unique<Impl>(limits, std::move(router))) {}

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
