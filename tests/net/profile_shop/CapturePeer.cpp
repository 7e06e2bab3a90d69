/*
 * Serves scripted HTTP replies from a thread of its own, one connection at a time. The constructor
 * opens the listener on a free loopback port and starts the thread last; serve() then accepts
 * connections and answer() parses, records and replies. The test thread and the serving thread
 * share the reply queue and the request list under one mutex, and the destructor stops the loop
 * through an atomic flag.
 */
#include "CapturePeer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace {

// Bounds each wait, so an idle serve() notices the stop flag within about this time.
const int kPollMs = 20;
const int kReadLimitMs = 5000;  // a client that stops sending loses its connection

std::string lower(std::string s) {
    // The cast to unsigned char matters: tolower is undefined for negative values, which plain
    // char can hold.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

bool sendAll(int fd, const std::string& data) {
    size_t sent = 0;
    while (sent < data.size()) {
        // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a closed
        // connection into an error return instead of a SIGPIPE that would end the test process.
        const ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

// Appends what arrives to `in` until it holds `want` bytes; false on close or time-out.
bool readUntil(int fd, std::string& in, size_t want) {
    int waited = 0;
    char buffer[4096];
    while (in.size() < want) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, kPollMs) == 0) {
            // Only silent polls count, and arriving data does not reset the sum: 250 of them make
            // 5000 ms, and the next one gives up.
            if ((waited += kPollMs) > kReadLimitMs) return false;
            continue;
        }
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) return false;
        in.append(buffer, static_cast<size_t>(n));
    }
    return true;
}

}  // namespace

CapturePeer::CapturePeer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listener_ < 0) return;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port; getsockname below reads back which one.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 16) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(listener_);
        // Makes ok() report the failure and keeps the destructor from closing the descriptor
        // again.
        listener_ = -1;
        return;
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { serve(); });
}

CapturePeer::~CapturePeer() {
    stopping_ = true;
    // Joined before the listener is closed, because the thread still polls it.
    if (thread_.joinable()) thread_.join();
    if (listener_ >= 0) ::close(listener_);
}

std::string CapturePeer::origin() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}

void CapturePeer::script(Reply reply) {
    std::lock_guard<std::mutex> lock(mutex_);
    replies_.push_back(std::move(reply));
}

std::vector<CapturePeer::Request> CapturePeer::requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    // Returns a copy, so the caller can read it while the thread goes on recording.
    return requests_;
}

void CapturePeer::serve() {
    while (!stopping_) {
        pollfd p{listener_, POLLIN, 0};
        if (::poll(&p, 1, kPollMs) <= 0) continue;
        const int connection = ::accept(listener_, nullptr, nullptr);
        if (connection < 0) continue;
        answer(connection);
        ::close(connection);
    }
}

void CapturePeer::answer(int connection) {
    std::string in;
    size_t headEnd = std::string::npos;
    while ((headEnd = in.find("\r\n\r\n")) == std::string::npos) {
        // Asks for one byte more than is there, which means waiting for any new data and searching
        // again.
        if (!readUntil(connection, in, in.size() + 1)) return;
    }
    Request request;
    const std::string head = in.substr(0, headEnd);
    size_t lineEnd = head.find("\r\n");
    const std::string first = head.substr(0, lineEnd);
    const size_t space = first.find(' ');
    request.method = first.substr(0, space);
    // For "POST /media/upload HTTP/1.1" the spaces are at 4 and 18, so 13 characters are taken
    // from position 5.
    request.target = first.substr(space + 1, first.rfind(' ') - space - 1);
    while (lineEnd != std::string::npos) {
        const size_t start = lineEnd + 2;
        // On the last header this becomes npos: substr then clips to the end of the head, and the
        // loop stops after that line.
        lineEnd = head.find("\r\n", start);
        const std::string line = head.substr(start, lineEnd - start);
        const size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        size_t value = colon + 1;
        while (value < line.size() && line[value] == ' ') ++value;
        request.headers[lower(line.substr(0, colon))] = line.substr(value);
    }
    const size_t length = static_cast<size_t>(std::strtoull(
        request.headers.count("content-length") ? request.headers["content-length"].c_str() : "0",
        nullptr, 10));
    // A client that sent this header may hold its body back until it gets the interim answer.
    if (lower(request.headers["expect"]) == "100-continue" &&
        !sendAll(connection, "HTTP/1.1 100 Continue\r\n\r\n")) {
        return;
    }
    // Counts from the start of the input, because part of the body may have come with the head. A
    // request cut short is not recorded and uses up no scripted reply.
    if (!readUntil(connection, in, headEnd + 4 + length)) return;
    request.body = in.substr(headEnd + 4, length);

    Reply reply{200, R"({"status":1})"};
    {
        // Recording and taking the reply under one lock pairs them in order. It happens before
        // sending, so a client that has its answer will find its request in the list.
        std::lock_guard<std::mutex> lock(mutex_);
        requests_.push_back(request);
        if (!replies_.empty()) {
            reply = replies_.front();
            replies_.pop_front();
        }
    }
    sendAll(connection, "HTTP/1.1 " + std::to_string(reply.status) +
                            " Scripted\r\nContent-Type: application/json\r\nContent-Length: " +
                            std::to_string(reply.body.size()) + "\r\nConnection: close\r\n\r\n" +
                            reply.body);
}
