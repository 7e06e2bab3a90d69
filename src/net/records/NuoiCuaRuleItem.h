#pragma once

#include <cstdint>

#include "engine/base/CreateFunc.h"
#include "engine/base/Ref.h"

// One row of the feed-crab card table: a count and an amount.
class NuoiCuaRuleItem : public engine::Ref {
public:
    NuoiCuaRuleItem() = default;
    ENGINE_CREATE_FUNC(NuoiCuaRuleItem)

    // Zeros; always true.
    virtual bool init();

    int32_t num = 0;
    int32_t money = 0;  // coins
};
