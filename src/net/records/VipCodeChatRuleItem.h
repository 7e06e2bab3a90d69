#pragma once

#include <cstdint>

#include "engine/base/CreateFunc.h"
#include "engine/base/Ref.h"

// One row of the VIP code chat rule's card table: an amount and how many of it.
class VipCodeChatRuleItem : public engine::Ref {
public:
    VipCodeChatRuleItem() = default;
    ENGINE_CREATE_FUNC(VipCodeChatRuleItem)

    // Zeros; always true.
    virtual bool init();

    int32_t num = 0;
    int32_t money = 0;  // coins
};
