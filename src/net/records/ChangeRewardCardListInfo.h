#pragma once

#include <string>

#include "engine/base/CreateFunc.h"
#include "engine/base/Ref.h"
#include "engine/base/RefVector.h"
#include "net/records/ChangeRewardCardInfo.h"

// One group of phone-card rewards: one card network.
class ChangeRewardCardListInfo : public engine::Ref {
public:
    ChangeRewardCardListInfo() = default;
    ENGINE_CREATE_FUNC(ChangeRewardCardListInfo)

    // The defaults are the members' initialisers; always true.
    virtual bool init();

    std::string url;
    std::string name;  // the group's heading
    std::string link;
    std::string title;
    engine::RefVector<ChangeRewardCardInfo> cards;
};
