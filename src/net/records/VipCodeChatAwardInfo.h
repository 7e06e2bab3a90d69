#pragma once

#include <cstdint>
#include <string>

#include "engine/base/CreateFunc.h"
#include "engine/base/Ref.h"

// One winner of a VIP code chat draw.
class VipCodeChatAwardInfo : public engine::Ref {
public:
    VipCodeChatAwardInfo() = default;
    ENGINE_CREATE_FUNC(VipCodeChatAwardInfo)

    // Empty texts, zeros; always true.
    virtual bool init();

    std::string rank;
    std::string name;
    std::string codeWin;
    int32_t deviation = 0;
    int32_t coins = 0;
};
