#pragma once

#include <cstdint>
#include <string>

#include "engine/base/CreateFunc.h"
#include "engine/base/Ref.h"

// One row of a refund award group.
class RefundAwardInfo : public engine::Ref {
public:
    RefundAwardInfo() = default;
    ENGINE_CREATE_FUNC(RefundAwardInfo)

    // Empty texts, zeros; always true.
    virtual bool init();

    std::string name;
    int32_t value = 0;  // coins
};
