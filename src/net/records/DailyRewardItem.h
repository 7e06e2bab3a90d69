#pragma once

#include <cstdint>
#include <string>

#include "engine/base/CreateFunc.h"
#include "engine/base/Ref.h"

// One row of the daily lucky draw's prize table: a time and the coins of each tier.
class DailyRewardItem : public engine::Ref {
public:
    DailyRewardItem() = default;
    ENGINE_CREATE_FUNC(DailyRewardItem)

    // Empty texts, zeros; always true.
    virtual bool init();

    std::string time;
    int32_t firstprize = 0;
    int32_t secondprize = 0;
    int32_t encouragementprize = 0;
};
