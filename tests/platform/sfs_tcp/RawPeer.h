#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "sfs/ClientMessage.h"

// A hand-driven TCP peer for the limits tests: it sends whatever bytes it is given,
// well-formed or not, with plain blocking calls.
class RawPeer {
public:
    // `from`: the loopback address it connects from (127.0.0.1 unless told).
    explicit RawPeer(int port, const char* from = nullptr);
    ~RawPeer();
    RawPeer(const RawPeer&) = delete;
    RawPeer& operator=(const RawPeer&) = delete;

    bool Connected() const { return fd_ >= 0; }
    // False once the other side has closed (a write may then fail).
    bool Send(const std::vector<std::uint8_t>& bytes);
    // True when the other side closes the connection within `bound`; what it sends
    // before is read and dropped.
    bool ClosedWithin(std::chrono::milliseconds bound);

    // A 4-byte big-endian length, then the body.
    static std::vector<std::uint8_t> Frame(const std::vector<std::uint8_t>& body);
    static std::vector<std::uint8_t> Header(std::uint32_t length);
    // A client's message as its frame.
    static std::vector<std::uint8_t> Frame(const sfs::ClientMessage& message);
    static std::vector<std::uint8_t> LoginFrame(const std::string& name);
    static std::vector<std::uint8_t> Repeat(const std::vector<std::uint8_t>& bytes, int times);

private:
    int fd_ = -1;
};
