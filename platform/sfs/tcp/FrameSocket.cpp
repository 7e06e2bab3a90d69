#include "sfs/tcp/FrameSocket.h"

#include <sys/socket.h>

#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>
#include <cerrno>
#include <cstring>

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
      chunk_(kReadChunk),
      fd_(socket_.native_handle()) {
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
    if (!socket_.is_open() || closing_) return;
    socket_.async_read_some(boost::asio::buffer(chunk_),
                            [self = shared_from_this()](const boost::system::error_code& error,
                                                        std::size_t size) {
                                self->OnRead(error, size);
                            });
}

void FrameSocket::OnRead(const boost::system::error_code& error, std::size_t size) {
    if (!socket_.is_open() || closing_) return;
    if (error) return Fail(error == boost::asio::error::eof ? "closed by the peer" : error.message());
    buffer_.Append(chunk_.data(), size);
    readOnAtOnce_ = false;
    bool completed = false;
    for (;;) {
        const FrameBuffer::Next next = buffer_.Take();
        if (next == FrameBuffer::Next::TooLarge) return Fail("a frame past the size limit");
        if (next == FrameBuffer::Next::NeedMore) break;
        completed = true;
        if (!onFrame_(buffer_.Body(), buffer_.BodySize())) return Fail("a malformed frame");
        if (!socket_.is_open() || closing_) return;
    }
    // The limit is each frame's own: a frame that completed stops its clock, and the
    // next one's starts with its first byte.
    if (completed || !buffer_.MidFrame()) StopFrameTimer();
    if (buffer_.MidFrame()) ArmFrameTimer();
    if (!completed || readOnAtOnce_) return Read();
    if (ownerResumes_) {
        readWaiting_ = true;
        return;
    }
    // The next read first tries the socket at once, which after a whole frame finds it
    // empty: it waits until what the frames started (a reply sent, a message handled)
    // is done, rather than delaying it by a system call.
    boost::asio::post(socket_.get_executor(), [self = shared_from_this()] { self->Read(); });
}

void FrameSocket::StopFrameTimer() {
    if (!frameTimerArmed_) return;
    frameTimerArmed_ = false;
    ++frameTimerRun_;
    frameTimer_.cancel();
}

void FrameSocket::ArmFrameTimer() {
    if (frameTimerArmed_ || limits_.frameTimeLimit.count() <= 0) return;
    frameTimerArmed_ = true;
    frameTimer_.expires_after(limits_.frameTimeLimit);
    // A wait that expired just as it was stopped must not cut off the next frame.
    frameTimer_.async_wait([self = shared_from_this(), run = frameTimerRun_](
                               const boost::system::error_code& error) {
        if (error || !self->frameTimerArmed_ || run != self->frameTimerRun_) return;
        self->Fail("a frame did not complete in time");
    });
}

void FrameSocket::Send(const std::uint8_t* data, std::size_t size) {
    std::lock_guard<std::mutex> lock(writeMutex_);
    if (fd_ < 0 || closing_) return;
    if (!writes_.empty()) {
        queuedBytes_ += size;
        writes_.emplace_back(data, data + size);
        if (queuedBytes_ > limits_.maxQueuedBytes) {
            boost::asio::post(socket_.get_executor(), [self = shared_from_this()] {
                self->Fail("the peer does not read");
            });
        }
        return;
    }
    std::size_t sent = 0;
    while (sent < size) {
        const ssize_t n = ::send(fd_, data + sent, size - sent, MSG_DONTWAIT | MSG_NOSIGNAL);
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            break;
        } else {
            // The read side hears of the broken connection and reports it.
            return;
        }
    }
    if (sent == size) return;
    // The rest waits for the io thread.
    queuedBytes_ = size - sent;
    writes_.emplace_back(data + sent, data + size);
    frontSent_ = 0;
    boost::asio::post(socket_.get_executor(), [self = shared_from_this()] {
        std::lock_guard<std::mutex> lock(self->writeMutex_);
        self->WriteFrontLocked();
    });
}

void FrameSocket::WriteFrontLocked() {
    if (fd_ < 0 || writes_.empty()) return;
    const auto& front = writes_.front();
    boost::asio::async_write(
        socket_, boost::asio::buffer(front.data() + frontSent_, front.size() - frontSent_),
        [self = shared_from_this()](const boost::system::error_code& error, std::size_t) {
            self->OnWritten(error);
        });
}

void FrameSocket::OnWritten(const boost::system::error_code& error) {
    if (error) return Fail(error.message());
    bool drained = false;
    {
        std::lock_guard<std::mutex> lock(writeMutex_);
        if (fd_ < 0) return;
        queuedBytes_ -= writes_.front().size() - frontSent_;
        writes_.pop_front();
        frontSent_ = 0;
        drained = writes_.empty();
        if (!drained) WriteFrontLocked();
    }
    if (drained && closing_) Close();
}

void FrameSocket::CloseAfterWrites() {
    bool idle = false;
    {
        std::lock_guard<std::mutex> lock(writeMutex_);
        if (fd_ < 0 || closing_) return;
        closing_ = true;
        idle = writes_.empty();
    }
    frameTimer_.cancel();
    if (idle) return Close();
    // A peer that stops reading must not hold the connection open.
    closeTimer_.expires_after(limits_.connectTimeLimit);
    closeTimer_.async_wait([self = shared_from_this()](const boost::system::error_code& error) {
        if (!error) self->Close();
    });
}

void FrameSocket::Close() {
    std::lock_guard<std::mutex> lock(writeMutex_);
    CloseLocked();
}

void FrameSocket::CloseLocked() {
    if (fd_ < 0) return;
    fd_ = -1;
    frameTimer_.cancel();
    closeTimer_.cancel();
    boost::system::error_code ignored;
    socket_.shutdown(boost::asio::ip::tcp::socket::shutdown_both, ignored);
    socket_.close(ignored);
    writes_.clear();
    queuedBytes_ = 0;
    // Let go of the handlers (and whatever they keep alive) once no handler runs: Close
    // may be running inside one of them.
    boost::asio::post(socket_.get_executor(), [self = shared_from_this()] {
        self->onFrame_ = nullptr;
        self->onClose_ = nullptr;
    });
}

void FrameSocket::Fail(const std::string& why) {
    CloseHandler onClose;
    {
        std::lock_guard<std::mutex> lock(writeMutex_);
        if (fd_ < 0) return;
        if (!closing_) onClose = std::move(onClose_);
        CloseLocked();
    }
    if (onClose) onClose(why);
}

}  // namespace sfs
