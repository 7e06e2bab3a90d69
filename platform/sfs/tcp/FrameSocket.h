#pragma once

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "sfs/tcp/FrameBuffer.h"
#include "sfs/tcp/TcpLimits.h"

namespace sfs {

// One TCP connection carrying frames, either side's. It reads frames and hands each
// body over, writes frames in order, and closes the connection on a frame past the
// size limit, a frame that does not complete within the frame time limit, a body the
// handler refuses, or a socket error; the close handler then hears why, once. A close
// the owner asks for is not reported. The handlers are let go once the connection is
// closed, so they may keep their owner alive.
//
// After a read that completed frames, the next read is posted to the io thread rather
// than started at once, so whatever handles the frames runs first (unless the handler
// says nothing waits: ReadOnAtOnce, or the owner starts it: ResumeReadsByOwner).
//
// Send may be called from any thread: a frame with nothing queued before it goes
// straight to the socket from the sender's thread, so a reply costs no hand-over to
// the io thread; the rest of a frame the socket cannot take at once is written by the
// io thread. Everything else runs on the io thread (the thread running or polling
// the socket's io_context).
class FrameSocket : public std::enable_shared_from_this<FrameSocket> {
public:
    // False: the body is malformed and the connection closes.
    using FrameHandler = std::function<bool(const std::uint8_t* body, std::size_t size)>;
    using CloseHandler = std::function<void(const std::string& why)>;

    FrameSocket(boost::asio::ip::tcp::socket socket, const TcpLimits& limits);

    void Start(FrameHandler onFrame, CloseHandler onClose);
    // One whole frame. Only what the socket cannot take at once is copied, so the caller
    // may reuse its buffer as soon as this returns.
    void Send(const std::uint8_t* data, std::size_t size);
    // Writes what is queued (for at most the connect time limit), then closes.
    void CloseAfterWrites();
    // Inside the frame handler: true when bytes behind the frame being handled have
    // already arrived.
    bool MoreBuffered() const { return buffer_.MidFrame(); }
    // Inside the frame handler: the frame is settled and nothing waits to run after it, so
    // the next read starts at once rather than after a hand-over to the io thread's queue.
    void ReadOnAtOnce() { readOnAtOnce_ = true; }
    // Before Start, for an owner that polls the io itself: the read that follows completed
    // frames waits for ResumeRead rather than for a hand-over through the io's queue,
    // which the owner's next poll would only take straight back.
    void ResumeReadsByOwner() { ownerResumes_ = true; }
    // On the io thread: starts the read that completed frames left waiting, if one waits.
    void ResumeRead() {
        if (!readWaiting_) return;
        readWaiting_ = false;
        Read();
    }
    void Close();

private:
    void Read();
    void OnRead(const boost::system::error_code& error, std::size_t size);
    // With writeMutex_ held: starts the io thread's write of the queue's front.
    void WriteFrontLocked();
    void OnWritten(const boost::system::error_code& error);
    void ArmFrameTimer();
    void StopFrameTimer();
    void Fail(const std::string& why);
    void CloseLocked();

    boost::asio::ip::tcp::socket socket_;
    const TcpLimits limits_;
    FrameBuffer buffer_;
    boost::asio::steady_timer frameTimer_;
    boost::asio::steady_timer closeTimer_;
    std::vector<std::uint8_t> chunk_;
    bool frameTimerArmed_ = false;
    unsigned frameTimerRun_ = 0;  // which arming a wait belongs to
    bool closing_ = false;
    bool readOnAtOnce_ = false;  // set by the frame handler of the read under way
    bool ownerResumes_ = false;
    bool readWaiting_ = false;  // for ResumeRead
    FrameHandler onFrame_;
    CloseHandler onClose_;

    // Guards the socket's descriptor against a close during a send from another thread,
    // and the write queue.
    std::mutex writeMutex_;
    int fd_;  // -1 once closed
    std::deque<std::vector<std::uint8_t>> writes_;  // the io thread writes the front, from `frontSent_`
    std::size_t frontSent_ = 0;
    std::size_t queuedBytes_ = 0;
};

}  // namespace sfs
