#pragma once

#include <string>

#include "engine/base/CreateFunc.h"
#include "engine/base/Ref.h"
#include "engine/base/RefVector.h"
#include "net/records/SuperSundayAwardItem.h"

// One prize tier of a past Super Sunday draw: its title and its winners.
class SuperSundayAwardInfo : public engine::Ref {
public:
    SuperSundayAwardInfo() = default;
    ENGINE_CREATE_FUNC(SuperSundayAwardInfo)

    // Empty texts, empty lists; always true.
    virtual bool init();

    std::string title;
    engine::RefVector<SuperSundayAwardItem> data;
};
