#pragma once

#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

namespace sim {

// Counts attempts per key (a client address) in fixed windows of time and
// refuses those beyond the allowance of a window. Memory stays bounded: keys
// whose window has passed are dropped as the table grows.
class AttemptLimiter {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    // `allowed` 0: no limit.
    AttemptLimiter(size_t allowed, std::chrono::seconds window);

    // Counts the attempt; false when the key has used up its window's allowance.
    bool attempt(const std::string& key, TimePoint now);
    void clear();

private:
    struct Window {
        TimePoint start;
        size_t count = 0;
    };

    size_t allowed_;
    std::chrono::seconds window_;
    std::mutex mutex_;
    std::unordered_map<std::string, Window> windows_;
};

}  // namespace sim
