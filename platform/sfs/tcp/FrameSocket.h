#pragma once

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sfs/tcp/FrameBuffer.h"
#include "sfs/tcp/TcpLimits.h"

namespace sfs {

// One TCP connection carrying frames, either side's. Used only on its io_context's
// thread. It reads frames and hands each body over, writes frames in order, and
// closes the connection on a frame past the size limit, a frame that does not
// complete within the frame time limit, a body the handler refuses, or a socket
// error; the close handler then hears why, once. A close the owner asks for is not
// reported. The handlers are let go once the connection is closed, so they may keep
// their owner alive.
class FrameSocket : public std::enable_shared_from_this<FrameSocket> {
public:
    using Frame = std::shared_ptr<const std::vector<std::uint8_t>>;
    // False: the body is malformed and the connection closes.
    using FrameHandler = std::function<bool(const std::uint8_t* body, std::size_t size)>;
    using CloseHandler = std::function<void(const std::string& why)>;

    FrameSocket(boost::asio::ip::tcp::socket socket, const TcpLimits& limits);

    void Start(FrameHandler onFrame, CloseHandler onClose);
    void Write(Frame frame);
    // Writes what is queued (for at most the connect time limit), then closes.
    void CloseAfterWrites();
    void Close();
    bool IsOpen() const { return open_; }

private:
    void Read();
    void OnRead(const boost::system::error_code& error, std::size_t size);
    void WriteNext();
    void ArmFrameTimer();
    void Fail(const std::string& why);

    boost::asio::ip::tcp::socket socket_;
    const TcpLimits limits_;
    FrameBuffer buffer_;
    boost::asio::steady_timer frameTimer_;
    boost::asio::steady_timer closeTimer_;
    std::vector<std::uint8_t> chunk_;
    std::deque<Frame> writes_;
    bool writing_ = false;
    bool closing_ = false;
    bool open_ = true;
    bool frameTimerArmed_ = false;
    FrameHandler onFrame_;
    CloseHandler onClose_;
};

}  // namespace sfs
