#pragma once

#include <cstdint>
#include <string>

#include "engine/base/CreateFunc.h"
#include "engine/base/Ref.h"

// One row of the Super Sunday draw's prize table: a time and the coins of each tier.
class SuperSundayItem : public engine::Ref {
public:
    SuperSundayItem() = default;
    ENGINE_CREATE_FUNC(SuperSundayItem)

    // Empty texts, zeros; always true.
    virtual bool init();

    std::string time;
    int32_t firstprize = 0;
    int32_t secondprize = 0;
    int32_t encouragementprize = 0;
};
