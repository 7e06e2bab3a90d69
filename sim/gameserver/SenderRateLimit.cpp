/*
 * Keeps a log of send times per user id and lets a send through while fewer than perWindow_ of
 * them are inside the sliding window. allow() also starts a periodic sweep, so silent senders do
 * not pile up in the map.
 */
#include "gameserver/SenderRateLimit.h"

#include <chrono>
#include <utility>

namespace sim {

namespace {

double systemMs() {
    using namespace std::chrono;
    return static_cast<double>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

// Sends between two sweeps of the senders whose window passed.
constexpr std::size_t kSweepEvery = 256;

}  // namespace

SenderRateLimit::SenderRateLimit(int perWindow, std::int32_t windowSeconds,
                                 std::int32_t defaultSeconds, Clock clock)
    : perWindow_(perWindow),
      windowMs_(1000.0 * (windowSeconds > 0 ? windowSeconds : defaultSeconds)),
      clock_(clock ? std::move(clock) : Clock(&systemMs)) {}

bool SenderRateLimit::allow(std::int32_t senderId) {
    const double now = clock_();
    // The sweep must come before sent_[senderId] is taken, because it may erase that very entry
    // and leave the reference dangling.
    if (++sinceSweep_ >= kSweepEvery) forgetQuiet(now);
    std::deque<double>& times = sent_[senderId];
    while (!times.empty() && now - times.front() >= windowMs_) times.pop_front();
    // With 3 per 5 s and sends at 0, 1000 and 2000 ms, one at 4999 is refused and one at 5000
    // passes, as the first has then expired.
    if (static_cast<int>(times.size()) >= perWindow_) return false;
    times.push_back(now);
    return true;
}

void SenderRateLimit::forgetQuiet(double now) {
    sinceSweep_ = 0;
    for (auto it = sent_.begin(); it != sent_.end();) {
        if (it->second.empty() || now - it->second.back() >= windowMs_) {
            it = sent_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace sim
