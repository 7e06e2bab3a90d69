#include "sfs/tcp/FrameSocket.h"

#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>

namespace sfs {

namespace {

constexpr std::size_t kReadChunk = 64 * 1024;

}  // namespace

FrameSocket::FrameSocket(boost::asio::ip::tcp::socket socket, const TcpLimits& limits)
    : socket_(std::move(socket)),
      limits_(limits),
      buffer_(limits.maxFrameBytes),
      frameTimer_(socket_.get_executor()),
      closeTimer_(socket_.get_executor()),
      chunk_(kReadChunk) {
    boost::system::error_code ignored;
    // Requests and replies are small and answered at once: no coalescing delay.
    socket_.set_option(boost::asio::ip::tcp::no_delay(true), ignored);
}

void FrameSocket::Start(FrameHandler onFrame, CloseHandler onClose) {
    onFrame_ = std::move(onFrame);
    onClose_ = std::move(onClose);
    Read();
}

void FrameSocket::Read() {
    if (!open_ || closing_) return;
    socket_.async_read_some(boost::asio::buffer(chunk_),
                            [self = shared_from_this()](const boost::system::error_code& error,
                                                        std::size_t size) {
                                self->OnRead(error, size);
                            });
}

void FrameSocket::OnRead(const boost::system::error_code& error, std::size_t size) {
    if (!open_ || closing_) return;
    if (error) return Fail(error == boost::asio::error::eof ? "closed by the peer" : error.message());
    buffer_.Append(chunk_.data(), size);
    for (;;) {
        const FrameBuffer::Next next = buffer_.Take();
        if (next == FrameBuffer::Next::TooLarge) return Fail("a frame past the size limit");
        if (next == FrameBuffer::Next::NeedMore) break;
        if (!onFrame_(buffer_.Body(), buffer_.BodySize())) return Fail("a malformed frame");
        if (!open_ || closing_) return;
    }
    if (buffer_.MidFrame()) {
        ArmFrameTimer();
    } else if (frameTimerArmed_) {
        frameTimerArmed_ = false;
        frameTimer_.cancel();
    }
    Read();
}

void FrameSocket::ArmFrameTimer() {
    if (frameTimerArmed_) return;  // the limit runs from the frame's first byte
    frameTimerArmed_ = true;
    frameTimer_.expires_after(limits_.frameTimeLimit);
    frameTimer_.async_wait([self = shared_from_this()](const boost::system::error_code& error) {
        if (error || !self->frameTimerArmed_) return;
        self->Fail("a frame did not complete in time");
    });
}

void FrameSocket::Write(Frame frame) {
    if (!open_ || closing_) return;
    writes_.push_back(std::move(frame));
    if (!writing_) WriteNext();
}

void FrameSocket::WriteNext() {
    if (!open_) return;
    if (writes_.empty()) {
        writing_ = false;
        if (closing_) Close();
        return;
    }
    writing_ = true;
    boost::asio::async_write(socket_, boost::asio::buffer(*writes_.front()),
                             [self = shared_from_this()](const boost::system::error_code& error,
                                                         std::size_t) {
                                 if (!self->open_) return;
                                 if (error) return self->Fail(error.message());
                                 self->writes_.pop_front();
                                 self->WriteNext();
                             });
}

void FrameSocket::CloseAfterWrites() {
    if (!open_ || closing_) return;
    closing_ = true;
    frameTimer_.cancel();
    if (!writing_) return Close();
    // A peer that stops reading must not hold the connection open.
    closeTimer_.expires_after(limits_.connectTimeLimit);
    closeTimer_.async_wait([self = shared_from_this()](const boost::system::error_code& error) {
        if (!error) self->Close();
    });
}

void FrameSocket::Close() {
    if (!open_) return;
    open_ = false;
    frameTimer_.cancel();
    closeTimer_.cancel();
    boost::system::error_code ignored;
    socket_.shutdown(boost::asio::ip::tcp::socket::shutdown_both, ignored);
    socket_.close(ignored);
    writes_.clear();
    // Let go of the handlers (and whatever they keep alive) once no handler runs: Close
    // may be running inside one of them.
    boost::asio::post(socket_.get_executor(), [self = shared_from_this()] {
        self->onFrame_ = nullptr;
        self->onClose_ = nullptr;
    });
}

void FrameSocket::Fail(const std::string& why) {
    if (!open_) return;
    CloseHandler onClose = std::move(onClose_);
    Close();
    if (onClose && !closing_) onClose(why);
}

}  // namespace sfs
