#pragma once

#include <string>

#include "engine/base/CreateFunc.h"
#include "engine/base/Ref.h"
#include "engine/base/RefVector.h"
#include "net/records/ChangeRewardItemInfo.h"

// One group of item rewards: one kind of item.
class ChangeRewardItemListInfo : public engine::Ref {
public:
    ChangeRewardItemListInfo() = default;
    ENGINE_CREATE_FUNC(ChangeRewardItemListInfo)

    // The defaults are the members' initialisers; always true.
    virtual bool init();

    std::string name;  // the group's heading
    engine::RefVector<ChangeRewardItemInfo> items;
};
