#include "gameserver/ChatRateLimit.h"

#include <chrono>
#include <utility>

namespace sim {

namespace {

double systemMs() {
    using namespace std::chrono;
    return static_cast<double>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

}  // namespace

ChatRateLimit::ChatRateLimit(std::int32_t windowSeconds, Clock clock)
    : windowMs_(1000.0 * (windowSeconds > 0 ? windowSeconds : kDefaultWindowSeconds)),
      clock_(clock ? std::move(clock) : Clock(&systemMs)) {}

bool ChatRateLimit::allow(std::int32_t userId) {
    const double now = clock_();
    std::deque<double>& times = sent_[userId];
    while (!times.empty() && now - times.front() >= windowMs_) times.pop_front();
    if (static_cast<int>(times.size()) >= kMessagesPerWindow) return false;
    times.push_back(now);
    return true;
}

void ChatRateLimit::forget(std::int32_t userId) { sent_.erase(userId); }

}  // namespace sim
