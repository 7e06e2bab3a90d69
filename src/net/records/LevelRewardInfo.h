#pragma once

#include <cstdint>

#include "engine/base/CreateFunc.h"
#include "engine/base/Ref.h"

// One reward of the level-reward list.
class LevelRewardInfo : public engine::Ref {
public:
    LevelRewardInfo() = default;
    ENGINE_CREATE_FUNC(LevelRewardInfo)

    // The defaults are the members' initialisers; always true.
    virtual bool init();

    int32_t id = 0;  // sent back in decimal to claim it
    int32_t level = 0;
    int32_t status = 0;  // 1 can be claimed, 0 not yet, any other value claimed
    int32_t value = 0;
};
