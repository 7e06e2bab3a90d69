/*
 * Checks the saturating sum behind the coin balance. Each row of one table runs twice, through the
 * static UserInfo::creditedBalance and through credit() on a fresh record, so the two cannot drift
 * apart.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/base/RefPtr.h"
#include "model/UserInfo.h"

namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int64_t kMax64 = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin64 = std::numeric_limits<int64_t>::min();

// Every claim, top-up and refund goes through this one rule; UBSan watches each sum.
TEST(CoinCreditTest, SumsAreTakenIn64BitsAndKeptInsideTheBalance) {
    struct Case {
        int32_t balance;
        int64_t amount;
        int32_t expected;
    };
    // kMax + kMax64 and kMin + kMin64 do not fit even in int64_t, so a plain 64-bit addition would
    // overflow there. The opposite-signed kMax + kMin64 does fit and must still end at kMin.
    const Case cases[] = {
        {1000000, 50000, 1050000},
        {1050000, -50000, 1000000},
        {0, 0, 0},
        {2147000000, 2000000, kMax},
        {kMax - 1, 1, kMax},
        {kMax, 1, kMax},
        {1, int64_t{1} << 32, kMax},  // would wrap to 1 if cut to 32 bits first
        {kMin + 1, -1, kMin},
        {-5, -(int64_t{1} << 40), kMin},
        {kMax, kMax64, kMax},
        {kMin, kMin64, kMin},
        {kMax, kMin64, kMin},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.balance) + " + " + std::to_string(c.amount));
        EXPECT_EQ(c.expected, UserInfo::creditedBalance(c.balance, c.amount));
        auto user = engine::RefPtr<UserInfo>::adopt(new UserInfo());
        user->coin = c.balance;
        user->credit(c.amount);
        EXPECT_EQ(c.expected, user->coin);
    }
}

}  // namespace
