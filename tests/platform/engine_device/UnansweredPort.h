#pragma once

#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>
#include <vector>

// A port on 127.0.0.1 where connecting never completes: it listens with a
// queue of one and never accepts, and the queue is filled at once, so the
// kernel drops every further handshake and a client waits as it would for a
// host that does not answer.
class UnansweredPort {
public:
    UnansweredPort() : listener_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in addr = loopback(0);
        socklen_t len = sizeof addr;
        if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), len) != 0 ||
            ::listen(listener_, 0) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
            throw std::runtime_error("cannot open an unanswered port");
        }
        port_ = ntohs(addr.sin_port);
        // More fillers than the queue holds: the ones beyond it wait unanswered too.
        for (int i = 0; i < 4; ++i) {
            int fd = ::socket(AF_INET, SOCK_STREAM, 0);
            if (fd < 0) throw std::runtime_error("cannot open a filler socket");
            ::fcntl(fd, F_SETFL, O_NONBLOCK);
            sockaddr_in to = loopback(port_);
            ::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to);
            fillers_.push_back(fd);
        }
    }
    ~UnansweredPort() {
        for (int fd : fillers_) ::close(fd);
        ::close(listener_);
    }
    UnansweredPort(const UnansweredPort&) = delete;
    UnansweredPort& operator=(const UnansweredPort&) = delete;

    int port() const { return port_; }

private:
    static sockaddr_in loopback(int port) {
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = htons(static_cast<uint16_t>(port));
        return addr;
    }

    int listener_;
    int port_ = 0;
    std::vector<int> fillers_;
};
