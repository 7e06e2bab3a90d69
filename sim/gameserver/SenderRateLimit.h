#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>

namespace sim {

// How often one player may send something that reaches others: at most `perWindow`
// in any window of `windowSeconds`. Counted by user id, so a new login does not start
// the count afresh. Called on the server's thread only.
class SenderRateLimit {
public:
    using Clock = std::function<double()>;  // milliseconds

    // The public chat. The client spaces typed messages by the configuration's
    // "chatTime", but its quick phrases and emoticons go at once, so the zone keeps its
    // own count over "chatTime" (kChatDefaultWindowSeconds when that is 0).
    static constexpr int kChatMessagesPerWindow = 3;
    static constexpr std::int32_t kChatDefaultWindowSeconds = 5;
    // "invite_user": each invitation replaces the invitee's box, so a sender gets a few
    // a window, enough to go down the lobby's list by hand.
    static constexpr int kInvitationsPerWindow = 10;
    static constexpr std::int32_t kInvitationWindowSeconds = 10;

    // An empty clock is the system's; a window of 0 seconds or less is `defaultSeconds`.
    SenderRateLimit(int perWindow, std::int32_t windowSeconds, std::int32_t defaultSeconds,
                    Clock clock);

    // True when the sender's message may go out now (and counts it); false when it is
    // over the limit, which counts nothing.
    bool allow(std::int32_t senderId);
    // Senders being counted; those whose window has passed are forgotten as others send.
    std::size_t tracked() const { return sent_.size(); }

private:
    void forgetQuiet(double now);

    const int perWindow_;
    const double windowMs_;
    const Clock clock_;
    std::map<std::int32_t, std::deque<double>> sent_;
    std::size_t sinceSweep_ = 0;
};

}  // namespace sim
