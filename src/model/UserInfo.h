#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Node.h"

// The logged-in user's account as the service last described it. Only the node's reference
// counting is used; it is never placed in a scene. Main thread only.
class UserInfo : public engine::Node {
public:
    UserInfo() = default;
    ENGINE_CREATE_FUNC(UserInfo)

    // ResetUserInfo; always true.
    bool init() override;

    // Forgets the whole account: every text empty, every number 0, hasPassword true, both flags
    // false. The user id and the display-name flag go too, so nothing of one session (id,
    // token) leaks into the next.
    void ResetUserInfo();

    // The one credit rule, for every claim, top-up and refund: `balance` + `amount` summed in 64
    // bits and kept inside the balance's 32-bit range (a negative amount is a debit).
    static int32_t creditedBalance(int32_t balance, int64_t amount);
    // coin = creditedBalance(coin, amount).
    void credit(int64_t amount);

    int32_t userId = 0;    // the game-server login name
    std::string userName;  // sent as "username"
    std::string displayName;
    std::string sessionToken;  // sent as "sessiontoken"; the game-server login password
    int32_t vipId = 0;
    int32_t vipLevel = 0;
    int32_t vipPoint = 0;
    std::string email;
    std::string avatarUrl;
    std::string phoneNumber;
    bool hasPassword = true;
    int32_t level = 0;
    int32_t coin = 0;  // the balance
    bool canChangeDisplayName = false;
    bool isFacebookAccount = false;
};
