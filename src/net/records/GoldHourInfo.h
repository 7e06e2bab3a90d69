#pragma once

#include <cstdint>
#include <string>

#include "engine/base/CreateFunc.h"
#include "engine/base/Ref.h"

// The state of the gold-hour bonus.
class GoldHourInfo : public engine::Ref {
public:
    GoldHourInfo() = default;
    ENGINE_CREATE_FUNC(GoldHourInfo)

    // The defaults are the members' initialisers; always true.
    virtual bool init();

    int32_t status = 0;  // 1 whenever the record came from a reply
    std::string msg;
    int32_t timeCd = 0;  // seconds of the count-down; the screen lowers it once a minute
    int32_t goldHourId = 0;
    bool canGet = false;
    int32_t value = 0;
};
