/*
 * Resets the account record and applies credits to its coins, saturating at the 32-bit limits
 * instead of wrapping.
 */
#include "model/UserInfo.h"

#include <algorithm>
#include <limits>

bool UserInfo::init() {
    ResetUserInfo();
    return true;
}

void UserInfo::ResetUserInfo() {
    userId = 0;
    userName.clear();
    displayName.clear();
    sessionToken.clear();
    vipId = 0;
    vipLevel = 0;
    vipPoint = 0;
    email.clear();
    avatarUrl.clear();
    phoneNumber.clear();
    hasPassword = true;
    level = 0;
    coin = 0;
    canChangeDisplayName = false;
    isFacebookAccount = false;
}

int32_t UserInfo::creditedBalance(int32_t balance, int64_t amount) {
    // The limits are 64-bit so that doubling them does not overflow and std::clamp gets a single
    // type.
    constexpr int64_t kLowest = std::numeric_limits<int32_t>::min();
    constexpr int64_t kHighest = std::numeric_limits<int32_t>::max();
    // Clamped before the sum, which then cannot overflow 64 bits either.
    const int64_t sum =
        static_cast<int64_t>(balance) + std::clamp(amount, 2 * kLowest, 2 * kHighest);
    // A balance of 2147483640 credited with 100 sums to 2147483740 and is kept at 2147483647.
    return static_cast<int32_t>(std::clamp(sum, kLowest, kHighest));
}

void UserInfo::credit(int64_t amount) {
    coin = creditedBalance(coin, amount);
}
