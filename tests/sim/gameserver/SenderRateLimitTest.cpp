// The zone's bound on what one sender sends to others: a sliding window per sender.
#include <gtest/gtest.h>

#include <memory>

#include "gameserver/SenderRateLimit.h"

namespace {

using sim::SenderRateLimit;

TEST(SenderRateLimitTest, ThreeMessagesAWindowPerSenderAndTheWindowSlides) {
    auto now = std::make_shared<double>(1000.0);
    SenderRateLimit limit(3, 5, SenderRateLimit::kChatDefaultWindowSeconds, [now] { return *now; });
    struct Step {
        double atMs;
        int sender;
        bool allowed;
    };
    const Step steps[] = {
        {1000, 1, true},  {1000, 1, true},  {2000, 1, true},
        {2000, 1, false},  // a fourth inside the window
        {2000, 2, true},   // another sender has a count of its own
        {5999, 1, false},  // just before the first one leaves the window
        {6000, 1, true},   // five seconds on, both messages of 1000 have left the window
        {6000, 1, true},
        {6000, 1, false},  // the one of 2000 still counts
        {7000, 1, true},
    };
    for (const Step& s : steps) {
        *now = s.atMs;
        EXPECT_EQ(limit.allow(s.sender), s.allowed) << s.atMs << " sender " << s.sender;
    }
}

TEST(SenderRateLimitTest, ANoChatTimeConfigurationUsesTheDefaultWindow) {
    auto now = std::make_shared<double>(0.0);
    SenderRateLimit limit(SenderRateLimit::kChatMessagesPerWindow, 0, SenderRateLimit::kChatDefaultWindowSeconds,
                          [now] { return *now; });
    for (int i = 0; i < SenderRateLimit::kChatMessagesPerWindow; ++i) EXPECT_TRUE(limit.allow(7));
    *now = 1000.0 * SenderRateLimit::kChatDefaultWindowSeconds - 1;
    EXPECT_FALSE(limit.allow(7));
    *now += 1;
    EXPECT_TRUE(limit.allow(7));
}

// Counts are kept across logins, so they are dropped only once their window passed: a
// zone that saw many senders does not keep them all.
TEST(SenderRateLimitTest, SendersWhoseWindowPassedAreForgotten) {
    auto now = std::make_shared<double>(0.0);
    SenderRateLimit limit(3, 5, 5, [now] { return *now; });
    for (int sender = 0; sender < 10000; ++sender) limit.allow(sender);
    EXPECT_GT(limit.tracked(), 1000u);
    *now = 5000.0;
    for (int i = 0; i < 1000; ++i) limit.allow(1);
    EXPECT_EQ(limit.tracked(), 1u);
}

}  // namespace
