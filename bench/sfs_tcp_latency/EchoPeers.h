#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

// The yardstick: a plain Boost.Asio echo server on 127.0.0.1 (one io thread, no framing, no
// decoding) and raw clients that send it bytes and wait for them to come back.
class EchoServer {
public:
    EchoServer();
    ~EchoServer();
    int Port() const { return port_; }

private:
    void Accept();

    boost::asio::io_context io_;
    boost::asio::ip::tcp::acceptor acceptor_;
    int port_ = 0;
    std::thread thread_;
};

class EchoClients {
public:
    EchoClients(int port, int count);
    ~EchoClients();
    bool Ok() const { return ok_; }
    // Every client sends `bytes` at once; the microseconds each waited for its echo are
    // appended to `latencies`. False when an echo did not come within a second.
    bool Round(const std::vector<std::uint8_t>& bytes, std::vector<double>& latencies);

private:
    std::vector<int> fds_;
    bool ok_ = true;
};
