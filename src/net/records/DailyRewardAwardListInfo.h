#pragma once

#include <string>

#include "engine/base/CreateFunc.h"
#include "engine/base/Ref.h"
#include "engine/base/RefVector.h"
#include "net/records/DailyRewardAwardInfo.h"

// One past daily lucky draw: its title and its prize tiers.
class DailyRewardAwardListInfo : public engine::Ref {
public:
    DailyRewardAwardListInfo() = default;
    ENGINE_CREATE_FUNC(DailyRewardAwardListInfo)

    // Empty texts, empty lists; always true.
    virtual bool init();

    std::string title;
    engine::RefVector<DailyRewardAwardInfo> data;
};
