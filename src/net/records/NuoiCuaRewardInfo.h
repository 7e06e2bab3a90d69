#pragma once

#include <cstdint>
#include <string>

#include "engine/base/CreateFunc.h"
#include "engine/base/Ref.h"

// One feed-crab winning waiting to be claimed.
class NuoiCuaRewardInfo : public engine::Ref {
public:
    NuoiCuaRewardInfo() = default;
    ENGINE_CREATE_FUNC(NuoiCuaRewardInfo)

    // Empty texts, zeros; always true.
    virtual bool init();

    std::string dateCreated;
    std::string title;
    int32_t value = 0;                    // coins a claim adds
    int32_t feedCrabWinnerHistoryId = 0;  // what the claim sends
};
