/*
 * Keeps replies queued under a call's name, and parks server threads on a condition variable until
 * a release or a shutdown. One mutex guards the queues, the release round and the shutdown flag;
 * the queued count alone is also read without it. After shutdown() holds are refused at once,
 * until open() is called.
 */
#include "service/FaultInjector.h"

namespace sim {

void FaultInjector::push(const std::string& callName, RawReply reply) {
    std::lock_guard<std::mutex> lock(mutex_);
    queued_[callName].push_back(std::move(reply));
    ++queuedCount_;
}

std::optional<RawReply> FaultInjector::take(const std::string& callName) {
    if (!anyQueued()) return std::nullopt;
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = queued_.find(callName);
    // The unlocked count covers every name, so this one's queue may still be missing or used up.
    if (found == queued_.end() || found->second.empty()) return std::nullopt;
    RawReply reply = std::move(found->second.front());
    found->second.pop_front();
    --queuedCount_;
    return reply;
}

bool FaultInjector::anyQueued() const {
    return queuedCount_ > 0;
}

bool FaultInjector::waitWhileHeld() {
    std::unique_lock<std::mutex> lock(mutex_);
    if (shutdown_) return false;
    // A release frees just the threads already waiting: one that starts at round 4 sleeps until it
    // becomes 5.
    const unsigned long long round = releaseRound_;
    ++held_;
    released_.wait(lock, [&] { return shutdown_ || releaseRound_ != round; });
    --held_;
    return !shutdown_;
}

size_t FaultInjector::heldCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return held_;
}

void FaultInjector::releaseHeld() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ++releaseRound_;
    }
    released_.notify_all();
}

void FaultInjector::open() {
    std::lock_guard<std::mutex> lock(mutex_);
    shutdown_ = false;
}

void FaultInjector::shutdown() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        shutdown_ = true;
        queued_.clear();
        queuedCount_ = 0;
    }
    released_.notify_all();
}

}  // namespace sim
