/*
 * Talks to a server on the loopback address over a plain blocking socket, so a test can send bytes
 * a real client would not. The static helpers build byte sequences, from a bare length header to a
 * complete login, which Send then writes. A failed setup leaves fd_ at -1, and Send and
 * ClosedWithin then return false.
 */
#include "RawPeer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "sfs/SFSObject.h"
#include "sfs/tcp/MessageCodec.h"

RawPeer::RawPeer(int port, const char* from) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd_ < 0) return;
    if (from != nullptr) {
        // The port stays zero, so the system picks a free one and just the source address is
        // fixed.
        sockaddr_in source{};
        source.sin_family = AF_INET;
        if (::inet_pton(AF_INET, from, &source.sin_addr) != 1 ||
            ::bind(fd_, reinterpret_cast<sockaddr*>(&source), sizeof source) != 0) {
            ::close(fd_);
            fd_ = -1;
            return;
        }
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

RawPeer::~RawPeer() {
    if (fd_ >= 0) ::close(fd_);
}

// A send may take part of the data, so the loop continues from the first unsent byte. MSG_NOSIGNAL
// turns a closed connection into an error return instead of a SIGPIPE that would end the test
// process.
bool RawPeer::Send(const std::vector<std::uint8_t>& bytes) {
    std::size_t sent = 0;
    while (fd_ >= 0 && sent < bytes.size()) {
        const ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        sent += static_cast<std::size_t>(n);
    }
    return fd_ >= 0;
}

// Reads and discards whatever arrives until the other side closes.
bool RawPeer::ClosedWithin(std::chrono::milliseconds bound) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    char sink[4096];
    while (fd_ >= 0) {
        // The time left is worked out again on every pass, so steady incoming data can't stretch
        // the wait beyond the bound.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd ready{fd_, POLLIN, 0};
        const int n = ::poll(&ready, 1, static_cast<int>(left.count()));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        const ssize_t got = ::recv(fd_, sink, sizeof sink, 0);
        // Zero bytes mean an orderly close, and an error such as a reset counts as closed too.
        if (got == 0 || (got < 0 && errno != EINTR && errno != EAGAIN)) return true;
    }
    return false;
}

// Writes the length with the highest byte first: 258 becomes 0, 0, 1, 2. The length is the
// caller's choice, so it need not match any body.
std::vector<std::uint8_t> RawPeer::Header(std::uint32_t length) {
    return {static_cast<std::uint8_t>(length >> 24), static_cast<std::uint8_t>(length >> 16),
            static_cast<std::uint8_t>(length >> 8), static_cast<std::uint8_t>(length)};
}

std::vector<std::uint8_t> RawPeer::Frame(const std::vector<std::uint8_t>& body) {
    auto frame = Header(static_cast<std::uint32_t>(body.size()));
    frame.insert(frame.end(), body.begin(), body.end());
    return frame;
}

std::vector<std::uint8_t> RawPeer::Frame(const sfs::ClientMessage& message) {
    std::vector<std::uint8_t> body;
    sfs::MessageCodec::Encode(message, body);
    return Frame(body);
}

std::vector<std::uint8_t> RawPeer::LoginFrame(const std::string& name) {
    sfs::ClientMessage login;
    login.kind = sfs::ClientMessage::Kind::LOGIN;
    login.zone = "Tolvane";
    login.userName = name;
    login.password = "token";
    login.params = sfs::SFSObject::NewInstance();
    return Frame(login);
}

// Joins the copies into one buffer that a single Send can write. Zero or fewer times gives an
// empty result.
std::vector<std::uint8_t> RawPeer::Repeat(const std::vector<std::uint8_t>& bytes, int times) {
    std::vector<std::uint8_t> all;
    for (int i = 0; i < times; ++i) all.insert(all.end(), bytes.begin(), bytes.end());
    return all;
}
