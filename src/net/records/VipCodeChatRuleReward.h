#pragma once

#include <cstdint>
#include <string>

#include "engine/base/CreateFunc.h"
#include "engine/base/Ref.h"

// One prize line of the VIP code chat rule.
class VipCodeChatRuleReward : public engine::Ref {
public:
    VipCodeChatRuleReward() = default;
    ENGINE_CREATE_FUNC(VipCodeChatRuleReward)

    // Empty texts, zeros; always true.
    virtual bool init();

    std::string rank;         // the prize name
    int32_t num = 0;          // how many prizes
    int32_t dailyreward = 0;  // coins
    int32_t endreward = 0;    // coins
};
