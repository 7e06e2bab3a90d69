#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Work handed to the main thread from any thread. The director drains it once
// per frame, after the scheduler and before drawing. Posting works before the
// frame loop has started; such work runs in the first frame.
class MainThreadQueue {
public:
    static MainThreadQueue& instance();

    void post(std::function<void()> fn);

    // Runs everything queued before the call; work posted while draining runs
    // in the next drain, so a callback that re-posts itself cannot stall a frame.
    void drain();

    // Drops queued work without running it (test set-up between cases).
    void clear();

    size_t pending() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queue_;
};

}  // namespace engine
