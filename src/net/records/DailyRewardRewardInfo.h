#pragma once

#include <cstdint>
#include <string>

#include "engine/base/CreateFunc.h"
#include "engine/base/Ref.h"

// One daily lucky draw winning waiting to be claimed.
class DailyRewardRewardInfo : public engine::Ref {
public:
    DailyRewardRewardInfo() = default;
    ENGINE_CREATE_FUNC(DailyRewardRewardInfo)

    // Empty texts, zeros; always true.
    virtual bool init();

    std::string datetime;
    std::string content;
    int32_t money = 0;  // coins a claim adds
    int32_t id = 0;     // what the claim sends
};
