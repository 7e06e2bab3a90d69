// The zone's bound on one player's public messages: a sliding window of the chat time.
#include <gtest/gtest.h>

#include <memory>

#include "gameserver/ChatRateLimit.h"

namespace {

TEST(ChatRateLimitTest, ThreeMessagesAWindowPerPlayerAndTheWindowSlides) {
    auto now = std::make_shared<double>(1000.0);
    sim::ChatRateLimit limit(5, [now] { return *now; });
    struct Step {
        double atMs;
        int player;
        bool allowed;
    };
    const Step steps[] = {
        {1000, 1, true},  {1000, 1, true},  {2000, 1, true},
        {2000, 1, false},  // a fourth inside the window
        {2000, 2, true},   // another player has a count of its own
        {5999, 1, false},  // just before the first one leaves the window
        {6000, 1, true},   // five seconds on, both messages of 1000 have left the window
        {6000, 1, true},
        {6000, 1, false},  // the one of 2000 still counts
        {7000, 1, true},
    };
    for (const Step& s : steps) {
        *now = s.atMs;
        EXPECT_EQ(limit.allow(s.player), s.allowed) << s.atMs << " player " << s.player;
    }
    limit.forget(1);
    EXPECT_TRUE(limit.allow(1)) << "a player who left starts afresh";
}

TEST(ChatRateLimitTest, ANoChatTimeConfigurationUsesTheDefaultWindow) {
    auto now = std::make_shared<double>(0.0);
    sim::ChatRateLimit limit(0, [now] { return *now; });
    for (int i = 0; i < sim::ChatRateLimit::kMessagesPerWindow; ++i) EXPECT_TRUE(limit.allow(7));
    *now = 1000.0 * sim::ChatRateLimit::kDefaultWindowSeconds - 1;
    EXPECT_FALSE(limit.allow(7));
    *now += 1;
    EXPECT_TRUE(limit.allow(7));
}

}  // namespace
