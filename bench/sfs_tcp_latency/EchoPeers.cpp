/*
 * Sends bytes back unchanged over loopback TCP and times the round trip. The server side runs on
 * one io thread, where an accepted connection alternates between one read and one write. The
 * client side uses plain blocking sockets on the caller's thread: it connects them up front, and a
 * round sends on every socket before it reads from one. The server has to be listening before the
 * clients are built, since they connect in their constructor.
 */
#include "EchoPeers.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <boost/asio/write.hpp>

namespace {

using boost::asio::ip::tcp;
using Clock = std::chrono::steady_clock;

// Lives as long as its pending handler, which holds a shared_ptr to it. After an error no new
// operation starts, so the last reference goes and the socket closes.
class EchoConnection : public std::enable_shared_from_this<EchoConnection> {
public:
    explicit EchoConnection(tcp::socket socket) : socket_(std::move(socket)) {
        socket_.set_option(tcp::no_delay(true));
    }
    void Read() {
        socket_.async_read_some(boost::asio::buffer(buffer_),
                                [self = shared_from_this()](boost::system::error_code e, std::size_t n) {
                                    if (!e) self->Write(n);
                                });
    }

private:
    void Write(std::size_t n) {
        // The next read starts only when the whole write is done, since both use the same buffer.
        boost::asio::async_write(socket_, boost::asio::buffer(buffer_.data(), n),
                                 [self = shared_from_this()](boost::system::error_code e, std::size_t) {
                                     if (!e) self->Read();
                                 });
    }

    tcp::socket socket_;
    std::array<std::uint8_t, 64 * 1024> buffer_{};
};

}  // namespace

EchoServer::EchoServer() : acceptor_(io_, tcp::endpoint(boost::asio::ip::address_v4::loopback(), 0)) {
    port_ = acceptor_.local_endpoint().port();
    // Queued before the thread starts: run() returns at once when it has no work.
    Accept();
    thread_ = std::thread([this] { io_.run(); });
}

EchoServer::~EchoServer() {
    // The pending accept would keep run() going, so it is stopped before the join.
    io_.stop();
    thread_.join();
}

void EchoServer::Accept() {
    acceptor_.async_accept([this](boost::system::error_code e, tcp::socket socket) {
        if (e) return;
        std::make_shared<EchoConnection>(std::move(socket))->Read();
        Accept();
    });
}

EchoClients::EchoClients(int port, int count) {
    for (int i = 0; i < count; ++i) {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        int one = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            ok_ = false;
            if (fd >= 0) ::close(fd);
            continue;
        }
        fds_.push_back(fd);
    }
}

EchoClients::~EchoClients() {
    for (int fd : fds_) ::close(fd);
}

bool EchoClients::Round(const std::vector<std::uint8_t>& bytes, std::vector<double>& latencies) {
    std::vector<Clock::time_point> sent(fds_.size());
    std::vector<std::size_t> received(fds_.size(), 0);
    for (std::size_t i = 0; i < fds_.size(); ++i) {
        sent[i] = Clock::now();
        if (::send(fds_[i], bytes.data(), bytes.size(), MSG_NOSIGNAL) !=
            static_cast<ssize_t>(bytes.size()))
            return false;
    }
    std::size_t done = 0;
    std::vector<pollfd> waiting;
    std::uint8_t sink[64 * 1024];
    const auto deadline = Clock::now() + std::chrono::seconds(1);
    while (done < fds_.size()) {
        if (Clock::now() > deadline) return false;
        waiting.clear();
        for (std::size_t i = 0; i < fds_.size(); ++i) {
            // Finished clients drop out of the poll, so each is counted once.
            if (received[i] < bytes.size()) waiting.push_back({fds_[i], POLLIN, 0});
        }
        // Spins like the client's event pump does: the two sides wait the same way.
        if (::poll(waiting.data(), waiting.size(), 0) <= 0) continue;
        for (const pollfd& p : waiting) {
            if (!(p.revents & POLLIN)) continue;
            // Positions in `waiting` shift as clients finish, so the descriptor is looked up in
            // fds_.
            std::size_t i = 0;
            while (fds_[i] != p.fd) ++i;
            const ssize_t n = ::recv(p.fd, sink, sizeof sink, 0);
            if (n <= 0) return false;
            received[i] += static_cast<std::size_t>(n);
            // An echo may come in pieces: for 100 bytes arriving as 60 and then 40, the time is
            // taken at the second.
            if (received[i] >= bytes.size()) {
                latencies.push_back(
                    std::chrono::duration<double, std::micro>(Clock::now() - sent[i]).count());
                ++done;
            }
        }
    }
    return true;
}
