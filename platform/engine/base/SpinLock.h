#pragma once

#include <atomic>
#include <thread>

namespace engine {

// A lock for a few instructions' worth of work taken many thousand times a frame, almost always
// by the main thread alone: taking it free costs one atomic exchange where a mutex costs two
// library calls. A thread that finds it held yields until it is free. A lockable for
// std::lock_guard.
class SpinLock {
public:
    SpinLock() = default;
    SpinLock(const SpinLock&) = delete;
    SpinLock& operator=(const SpinLock&) = delete;

    void lock() noexcept {
        while (held_.exchange(true, std::memory_order_acquire)) {
            while (held_.load(std::memory_order_relaxed)) std::this_thread::yield();
        }
    }
    void unlock() noexcept { held_.store(false, std::memory_order_release); }

private:
    std::atomic<bool> held_{false};
};

}  // namespace engine
