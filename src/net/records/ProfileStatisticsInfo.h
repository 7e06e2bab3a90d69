#pragma once

#include <cstdint>
#include <string>

#include "engine/base/CreateFunc.h"
#include "engine/base/Ref.h"

// One player's statistics, the user's own or another player's.
class ProfileStatisticsInfo : public engine::Ref {
public:
    ProfileStatisticsInfo() = default;
    ENGINE_CREATE_FUNC(ProfileStatisticsInfo)

    // The defaults are the members' initialisers; always true.
    virtual bool init();

    int32_t win = 0;
    int32_t lose = 0;
    int32_t vipId = 0;
    int32_t vipPoint = 0;
    int32_t level = 0;
    int32_t point = 0;
    int32_t coin = 0;
    int32_t vipLevel = 0;
    std::string name;
    std::string avatar;  // a picture address
};
