#pragma once

#include <string>

#include "engine/base/CreateFunc.h"
#include "engine/base/Ref.h"

// One winner of a past Super Sunday draw; the amount is display text, never parsed.
class SuperSundayAwardItem : public engine::Ref {
public:
    SuperSundayAwardItem() = default;
    ENGINE_CREATE_FUNC(SuperSundayAwardItem)

    // Empty texts; always true.
    virtual bool init();

    std::string name;
    std::string money;
    std::string prize;  // the tier's label
};
