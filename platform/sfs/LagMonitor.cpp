/*
 * Times one ping at a time: PingDue hands out a sequence number and records when, OnPong matches
 * the answer and averages the recent round trips, and Reset forgets the pending ping and the
 * samples.
 */
#include "sfs/LagMonitor.h"

#include <algorithm>

namespace sfs {

void LagMonitor::Configure(bool enabled, int intervalSeconds, int queueSize) {
    enabled_ = enabled;
    // At least one second: an interval of 0 or less becomes 1000 ms.
    intervalMs_ = std::max(1, intervalSeconds) * std::int64_t{1000};
    queueSize_ = static_cast<std::size_t>(std::max(1, queueSize));
    if (!enabled_) Reset();
}

std::optional<std::int32_t> LagMonitor::PingDue(std::int64_t nowMs) {
    if (!enabled_ || outstanding_) return std::nullopt;
    if (lastPingMs_ && nowMs - *lastPingMs_ < intervalMs_) return std::nullopt;
    lastPingMs_ = nowMs;
    sentAtMs_ = nowMs;
    outstanding_ = ++lastSequence_;
    return outstanding_;
}

std::optional<std::int32_t> LagMonitor::OnPong(std::int32_t sequence, std::int64_t nowMs) {
    // An empty outstanding_ equals no number, so a late or repeated answer is dropped.
    if (!enabled_ || outstanding_ != sequence) return std::nullopt;
    outstanding_.reset();
    samples_.push_back(std::max<std::int64_t>(0, nowMs - sentAtMs_));
    while (samples_.size() > queueSize_) samples_.pop_front();
    std::int64_t sum = 0;
    for (auto sample : samples_) sum += sample;
    // Whole milliseconds, rounded down: samples of 40, 50 and 61 give 151 / 3 = 50.
    return static_cast<std::int32_t>(sum / static_cast<std::int64_t>(samples_.size()));
}

// lastSequence_ is kept, so an answer to a ping from before the reset does not match a newer one.
void LagMonitor::Reset() {
    outstanding_.reset();
    lastPingMs_.reset();
    samples_.clear();
}

}  // namespace sfs
