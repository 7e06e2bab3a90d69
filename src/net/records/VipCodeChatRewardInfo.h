#pragma once

#include <cstdint>
#include <string>

#include "engine/base/CreateFunc.h"
#include "engine/base/Ref.h"

// One VIP code chat reward waiting to be claimed.
class VipCodeChatRewardInfo : public engine::Ref {
public:
    VipCodeChatRewardInfo() = default;
    ENGINE_CREATE_FUNC(VipCodeChatRewardInfo)

    // Empty texts, zeros; always true.
    virtual bool init();

    std::string title;
    std::string dateCreated;
    int32_t vipCodeChatDailyHistoryId = 0;  // what the claim sends
    int32_t value = 0;                      // coins a claim adds
};
