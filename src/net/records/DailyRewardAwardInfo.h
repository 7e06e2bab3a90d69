#pragma once

#include <string>

#include "engine/base/CreateFunc.h"
#include "engine/base/Ref.h"
#include "engine/base/RefVector.h"
#include "net/records/DailyRewardAwardItem.h"

// One prize tier of a past daily lucky draw: its title and its winners.
class DailyRewardAwardInfo : public engine::Ref {
public:
    DailyRewardAwardInfo() = default;
    ENGINE_CREATE_FUNC(DailyRewardAwardInfo)

    // Empty texts, empty lists; always true.
    virtual bool init();

    std::string title;
    engine::RefVector<DailyRewardAwardItem> data;
};
