#pragma once

#include <cstdint>
#include <string>

#include "engine/base/CreateFunc.h"
#include "engine/base/Ref.h"

// One refund waiting to be claimed.
class RefundRewardInfo : public engine::Ref {
public:
    RefundRewardInfo() = default;
    ENGINE_CREATE_FUNC(RefundRewardInfo)

    // Empty texts, zeros; always true.
    virtual bool init();

    std::string dateCreated;
    std::string title;
    int32_t value = 0;           // coins a claim adds
    int32_t giveBetMoneyId = 0;  // what the claim sends
};
