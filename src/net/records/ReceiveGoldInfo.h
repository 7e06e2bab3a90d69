#pragma once

#include <cstdint>
#include <string>

#include "engine/base/CreateFunc.h"
#include "engine/base/Ref.h"

// The state of the receive-gold bonus.
class ReceiveGoldInfo : public engine::Ref {
public:
    ReceiveGoldInfo() = default;
    ENGINE_CREATE_FUNC(ReceiveGoldInfo)

    // The defaults are the members' initialisers; always true.
    virtual bool init();

    int32_t status = 0;  // 1 whenever the record came from a reply
    std::string msg;
    int32_t giveMoneyId = 0;
    bool canGet = false;
    int32_t value = 0;
};
