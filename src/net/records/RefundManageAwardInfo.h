#pragma once

#include <cstdint>
#include <string>

#include "engine/base/CreateFunc.h"
#include "engine/base/Ref.h"

// One of the user's refund records.
class RefundManageAwardInfo : public engine::Ref {
public:
    RefundManageAwardInfo() = default;
    ENGINE_CREATE_FUNC(RefundManageAwardInfo)

    // Empty texts, zeros; always true.
    virtual bool init();

    std::string dateCreated;
    int32_t value = 0;  // coins
};
