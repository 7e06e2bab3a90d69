#pragma once

#include <string>

#include "engine/base/CreateFunc.h"
#include "engine/base/Ref.h"

// One product of the Android store as its product list describes it.
class ProductIAPInfo : public engine::Ref {
public:
    ProductIAPInfo() = default;
    ENGINE_CREATE_FUNC(ProductIAPInfo)

    // Empties the four texts; always true.
    virtual bool init();

    std::string localizedTitle;
    std::string localizedDescription;
    std::string price;  // as the store formats it, shown as received
    std::string productIdentifier;
};
