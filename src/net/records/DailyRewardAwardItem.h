#pragma once

#include <string>

#include "engine/base/CreateFunc.h"
#include "engine/base/Ref.h"

// One winner of a past daily lucky draw; the amount is display text, never parsed.
class DailyRewardAwardItem : public engine::Ref {
public:
    DailyRewardAwardItem() = default;
    ENGINE_CREATE_FUNC(DailyRewardAwardItem)

    // Empty texts; always true.
    virtual bool init();

    std::string name;
    std::string money;
    std::string prize;  // the tier's label
};
