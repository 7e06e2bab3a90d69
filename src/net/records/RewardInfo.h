#pragma once

#include <cstdint>
#include <string>

#include "engine/base/CreateFunc.h"
#include "engine/base/Ref.h"

// One pending reward of the coffer.
class RewardInfo : public engine::Ref {
public:
    RewardInfo() = default;
    ENGINE_CREATE_FUNC(RewardInfo)

    // The defaults are the members' initialisers; always true.
    virtual bool init();

    std::string date;
    std::string title;
    std::string type;  // sent back unchanged to claim it
    std::string id;    // sent back unchanged to claim it
    int32_t value = 0;
    float expireTime = 0.f;  // seconds left before it expires
};
