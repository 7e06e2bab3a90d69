#pragma once

#include <cstddef>
#include <string>

namespace bench {

// One HTTP/1.1 reply read as its bytes arrive, for a client with one call at a time on its
// connection: the head until its blank line, then a body of its Content-Length, or up to the
// connection's close when it declares none. A chunked body is not read: it is reported as a
// failure, as is a head over its cap, a malformed status line or length, and any byte past the
// declared body (the client sent one request, so nothing else may follow).
class HttpReplyReader {
public:
    enum class State { Reading, Done, Failed };

    // Ready for the next reply.
    void reset();
    // Takes bytes read from the connection.
    State take(const char* data, size_t size);
    // The peer closed the connection: ends a body that runs to the close, fails any other.
    State closed();

    State state() const { return state_; }
    int status() const { return status_; }
    size_t bodySize() const { return bodyRead_; }
    // Whether the connection may carry the next request once this reply is done.
    bool keepsConnection() const { return keepAlive_; }

    static constexpr size_t kMaxHeadBytes = 64 * 1024;

private:
    State fail();
    // The head is whole in `head_`; false when it is malformed or not readable.
    bool readHead();
    State takeBody(size_t size);  // counts the body's bytes; they are not kept

    State state_ = State::Reading;
    std::string head_;  // kept, with its capacity, across replies
    bool inBody_ = false;
    bool toClose_ = false;  // no length declared: the body runs to the connection's close
    bool keepAlive_ = false;
    int status_ = 0;
    size_t bodyLength_ = 0;
    size_t bodyRead_ = 0;
};

}  // namespace bench
