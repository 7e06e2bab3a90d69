#pragma once

#include <cstdint>
#include <string>

#include "engine/base/CreateFunc.h"
#include "engine/base/Ref.h"

// One of the user's own Super Sunday draw records.
class SuperSundayManageItem : public engine::Ref {
public:
    SuperSundayManageItem() = default;
    ENGINE_CREATE_FUNC(SuperSundayManageItem)

    // Empty texts, zeros; always true.
    virtual bool init();

    std::string date;
    int32_t money = 0;  // coins
};
