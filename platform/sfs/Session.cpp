/*
 * Hands server messages to one client's sink, with a null sink meaning closed. The pushing and
 * closing methods and IsOpen take the same mutex, so each sees the session either open or closed.
 */
#include "sfs/Session.h"

#include <atomic>

namespace sfs {

Session::Session(std::int32_t id, boost::shared_ptr<TransportSink> sink)
    : id_(id), sink_(std::move(sink)) {}

std::int32_t Session::NextId() {
    static std::atomic<std::int32_t> next{1};
    return next++;
}

bool Session::IsOpen() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return sink_ != nullptr;
}

void Session::Push(const ServerMessage& message) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (sink_) sink_->DeliverCopyOf(message);
}

void Session::PushAndClose(const ServerMessage& message) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!sink_) return;
    // Delivery and reset share one lock, so no Push can follow the final message, and a second
    // Close or Refuse sends nothing.
    sink_->DeliverCopyOf(message);
    sink_.reset();
}

void Session::Close(const std::string& reason) {
    PushAndClose(ServerMessage::ConnectionLost(reason));
}

void Session::Refuse(const std::string& reason) {
    PushAndClose(ServerMessage::ConnectionRefused(reason));
}

bool Session::Detach() {
    std::lock_guard<std::mutex> lock(mutex_);
    bool wasOpen = sink_ != nullptr;
    sink_.reset();
    return wasOpen;
}

}  // namespace sfs
