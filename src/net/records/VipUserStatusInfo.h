#pragma once

#include <cstdint>
#include <string>

#include "engine/base/CreateFunc.h"
#include "engine/base/Ref.h"

// One row of a table section of the VIP user overview.
class VipUserStatusInfo : public engine::Ref {
public:
    VipUserStatusInfo() = default;
    ENGINE_CREATE_FUNC(VipUserStatusInfo)

    // The defaults are the members' initialisers; always true.
    virtual bool init();

    std::string date;
    std::string result;
    int32_t vipPoint = 0;
};
