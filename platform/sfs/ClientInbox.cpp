#include "sfs/ClientInbox.h"

namespace sfs {

void ClientInbox::Deliver(ServerMessage&& message) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (closed_) return;
    queue_.push_back(std::move(message));
    waiting_.store(true, std::memory_order_release);
}

void ClientInbox::TakeAll(std::vector<ServerMessage>& batch) {
    if (!waiting_.load(std::memory_order_acquire)) return;
    std::lock_guard<std::mutex> lock(mutex_);
    batch.swap(queue_);
    waiting_.store(false, std::memory_order_relaxed);
}

void ClientInbox::Close() {
    std::lock_guard<std::mutex> lock(mutex_);
    closed_ = true;
    queue_.clear();
}

}  // namespace sfs
