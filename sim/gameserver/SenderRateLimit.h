#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>

namespace sim {

// How often one player may speak in a room's public chat. The client spaces typed messages by
// the configuration's "chatTime", but its quick phrases and emoticons go at once, so the zone
// keeps its own count: at most kMessagesPerWindow messages in any window of "chatTime" seconds
// (kDefaultWindowSeconds when that is 0). Called on the server's thread only.
class ChatRateLimit {
public:
    using Clock = std::function<double()>;  // milliseconds
    static constexpr int kMessagesPerWindow = 3;
    static constexpr std::int32_t kDefaultWindowSeconds = 5;

    // An empty clock is the system's.
    ChatRateLimit(std::int32_t windowSeconds, Clock clock);

    // True when the player's message may go out now (and counts it); false when it is over
    // the limit, which counts nothing.
    bool allow(std::int32_t userId);
    // Forgets a player who left the zone.
    void forget(std::int32_t userId);

private:
    const double windowMs_;
    const Clock clock_;
    std::map<std::int32_t, std::deque<double>> sent_;
};

}  // namespace sim
