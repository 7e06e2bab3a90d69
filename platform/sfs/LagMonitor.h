#pragma once

#include <cstdint>
#include <deque>
#include <optional>

namespace sfs {

// The client's lag monitor: one ping at a time, every `interval` seconds, and the
// mean round trip of the last `queueSize` answers. Driven from the client's event
// pump with the client's clock, so it needs no thread of its own.
class LagMonitor {
public:
    void Configure(bool enabled, int intervalSeconds, int queueSize);
    bool Enabled() const { return enabled_; }

    // The sequence number of a ping to send now, if one is due.
    std::optional<std::int32_t> PingDue(std::int64_t nowMs);
    // The lag to report for an answer, or nothing for an answer to no ping of ours.
    std::optional<std::int32_t> OnPong(std::int32_t sequence, std::int64_t nowMs);
    // The connection ended: an outstanding ping will never be answered.
    void Reset();

private:
    bool enabled_ = false;
    std::int64_t intervalMs_ = 4000;
    std::size_t queueSize_ = 10;
    std::int32_t lastSequence_ = 0;
    std::optional<std::int32_t> outstanding_;
    std::int64_t sentAtMs_ = 0;
    std::optional<std::int64_t> lastPingMs_;
    std::deque<std::int64_t> samples_;
};

}  // namespace sfs
