#pragma once

#include <cstdint>
#include <string>

#include "engine/base/CreateFunc.h"
#include "engine/base/Ref.h"

// One phone-card reward of a group.
class ChangeRewardCardInfo : public engine::Ref {
public:
    ChangeRewardCardInfo() = default;
    ENGINE_CREATE_FUNC(ChangeRewardCardInfo)

    // The defaults are the members' initialisers; always true.
    virtual bool init();

    int32_t itemId = 0;    // sent back as "itemid" by the exchange
    std::string price;     // the card's face value, as the server writes it
    int32_t value = 0;     // the coins the exchange costs
    std::string cardType;  // the card's network
};
