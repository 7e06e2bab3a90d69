#pragma once

#include <cstdint>
#include <string>

#include "engine/base/CreateFunc.h"
#include "engine/base/Ref.h"

// One card denomination of a top-up tab, or one store product.
class ItemCardInfo : public engine::Ref {
public:
    ItemCardInfo() = default;
    ENGINE_CREATE_FUNC(ItemCardInfo)

    // The defaults are the members' initialisers; always true.
    virtual bool init();

    int32_t price = 0;      // the card's face price
    int32_t value = 0;      // the coins it gives
    int32_t bonus = 0;      // a percentage of value, shown as extra coins when above 0
    std::string productId;  // the store's product id (store products only)
};
