#pragma once

#include <string>

#include "engine/base/CreateFunc.h"
#include "engine/base/Ref.h"
#include "engine/base/RefVector.h"
#include "net/records/SuperSundayAwardInfo.h"

// One past Super Sunday draw: its title and its prize tiers.
class SuperSundayAwardListInfo : public engine::Ref {
public:
    SuperSundayAwardListInfo() = default;
    ENGINE_CREATE_FUNC(SuperSundayAwardListInfo)

    // Empty texts, empty lists; always true.
    virtual bool init();

    std::string title;
    engine::RefVector<SuperSundayAwardInfo> data;
};
