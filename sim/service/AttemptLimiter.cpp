/*
 * Counts attempts in fixed windows under one mutex; a refused attempt neither adds to the count
 * nor lengthens the window.
 */
#include "service/AttemptLimiter.h"

namespace sim {

namespace {

constexpr size_t kPruneAbove = 10000;

}  // namespace

AttemptLimiter::AttemptLimiter(size_t allowed, std::chrono::seconds window)
    : allowed_(allowed), window_(window) {}

bool AttemptLimiter::attempt(const std::string& key, TimePoint now) {
    if (allowed_ == 0) return true;
    std::lock_guard<std::mutex> lock(mutex_);
    if (windows_.size() > kPruneAbove) {
        for (auto it = windows_.begin(); it != windows_.end();) {
            it = now - it->second.start >= window_ ? windows_.erase(it) : std::next(it);
        }
        // Still full of live windows: a flood from many addresses; start afresh rather than grow.
        if (windows_.size() > kPruneAbove) windows_.clear();
    }
    Window& w = windows_[key];
    // A zero count marks an entry just made by operator[], whose start is not set yet. With 3
    // allowed in 60 seconds, attempts at 0, 10 and 20 pass, 59 is refused and 60 opens a new
    // window.
    if (w.count == 0 || now - w.start >= window_) {
        w.start = now;
        w.count = 0;
    }
    if (w.count >= allowed_) return false;
    ++w.count;
    return true;
}

void AttemptLimiter::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    windows_.clear();
}

}  // namespace sim
