#pragma once

#include <cstdint>
#include <string>

#include "engine/base/CreateFunc.h"
#include "engine/base/Ref.h"

// One past top-up.
class BuyCardHistoryInfo : public engine::Ref {
public:
    BuyCardHistoryInfo() = default;
    ENGINE_CREATE_FUNC(BuyCardHistoryInfo)

    // The defaults are the members' initialisers; always true.
    virtual bool init();

    std::string datetime;
    std::string code;
    std::string type;
    int32_t price = 0;
    int32_t coin = 0;
};
