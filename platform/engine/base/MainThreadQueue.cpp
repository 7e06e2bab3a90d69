/*
 * Collects callbacks from any thread under a mutex and runs them in posting order on the thread
 * that calls drain.
 */
#include "engine/base/MainThreadQueue.h"

namespace engine {

MainThreadQueue& MainThreadQueue::instance() {
    static MainThreadQueue* q = new MainThreadQueue();  // outlives late posters
    return *q;
}

void MainThreadQueue::post(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(std::move(fn));
}

void MainThreadQueue::drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Taking the whole batch lets the callbacks run unlocked, so they may post without
        // deadlocking or changing the vector being walked.
        batch.swap(queue_);
    }
    for (auto& fn : batch) {
        if (fn) fn();
    }
}

void MainThreadQueue::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.clear();
}

size_t MainThreadQueue::pending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return queue_.size();
}

}  // namespace engine
