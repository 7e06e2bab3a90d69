/*
 * Passes messages from the delivering thread to the client. Both deliver methods append under the
 * lock and then raise a flag, which TakeAll tests before it bothers to lock.
 */
#include "sfs/ClientInbox.h"

namespace sfs {

void ClientInbox::Deliver(ServerMessage&& message) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (closed_) return;
    queue_.push_back(std::move(message));
    waiting_.store(true, std::memory_order_release);
}

bool ClientInbox::DeliverBuilt(Builder& builder) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (closed_) {
        // Still built, so the transport hears of a message that does not decode.
        ServerMessage dropped;
        return builder.Build(dropped);
    }
    ServerMessage& message = queue_.emplace_back();
    if (!builder.Build(message)) {
        // The slot was added before decoding, so a failed build must take it back or the client
        // would receive a half-filled message.
        queue_.pop_back();
        return false;
    }
    waiting_.store(true, std::memory_order_release);
    return true;
}

void ClientInbox::TakeAll(std::vector<ServerMessage>& batch) {
    if (!waiting_.load(std::memory_order_acquire)) return;
    std::lock_guard<std::mutex> lock(mutex_);
    batch.swap(queue_);
    waiting_.store(false, std::memory_order_relaxed);
}

void ClientInbox::Close() {
    std::lock_guard<std::mutex> lock(mutex_);
    // The flag may stay raised here; the next TakeAll then swaps in an empty queue and lowers it.
    closed_ = true;
    queue_.clear();
}

}  // namespace sfs
