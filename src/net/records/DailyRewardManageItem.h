#pragma once

#include <cstdint>
#include <string>

#include "engine/base/CreateFunc.h"
#include "engine/base/Ref.h"

// One of the user's own daily lucky draw records.
class DailyRewardManageItem : public engine::Ref {
public:
    DailyRewardManageItem() = default;
    ENGINE_CREATE_FUNC(DailyRewardManageItem)

    // Empty texts, zeros; always true.
    virtual bool init();

    std::string date;
    int32_t money = 0;  // coins
};
