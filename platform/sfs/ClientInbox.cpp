#include "sfs/ClientInbox.h"

namespace sfs {

void ClientInbox::Deliver(ServerMessage message) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!closed_) queue_.push_back(std::move(message));
}

std::vector<ServerMessage> ClientInbox::TakeAll() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<ServerMessage> batch;
    batch.swap(queue_);
    return batch;
}

void ClientInbox::Close() {
    std::lock_guard<std::mutex> lock(mutex_);
    closed_ = true;
    queue_.clear();
}

}  // namespace sfs
