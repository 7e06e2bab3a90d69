#pragma once

#include <cstdint>

#include "engine/base/CreateFunc.h"
#include "engine/base/Ref.h"

// The result of a top-up with a phone card or a verified store purchase.
class BuyCardInfo : public engine::Ref {
public:
    BuyCardInfo() = default;
    ENGINE_CREATE_FUNC(BuyCardInfo)

    // The defaults are the members' initialisers; always true.
    virtual bool init();

    int32_t price = 0;           // the card price; 0 for a store purchase
    int32_t coin = 0;            // credited
    int32_t firstBonus = 0;      // the first top-up promotion's figure
    int32_t firstBonusCoin = 0;  // the coins of the first top-up promotion
    int32_t userCoin = 0;        // the balance after the top-up
    int32_t vipLevel = 0;        // the VIP level after the top-up
};
