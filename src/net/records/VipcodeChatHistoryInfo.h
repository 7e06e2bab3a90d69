#pragma once

#include <cstdint>
#include <string>

#include "engine/base/CreateFunc.h"
#include "engine/base/Ref.h"

// One line of the user's VIP code chat prize history.
class VipcodeChatHistoryInfo : public engine::Ref {
public:
    VipcodeChatHistoryInfo() = default;
    ENGINE_CREATE_FUNC(VipcodeChatHistoryInfo)

    // Empty texts, zeros; always true.
    virtual bool init();

    std::string item;  // the prize text, shown when `coins` is not above 0
    std::string dateCreate;
    int32_t coins = 0;
};
