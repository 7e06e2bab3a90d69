#pragma once

#include <cstdint>
#include <string>

#include "engine/base/CreateFunc.h"
#include "engine/base/Ref.h"

// One item reward of a group.
class ChangeRewardItemInfo : public engine::Ref {
public:
    ChangeRewardItemInfo() = default;
    ENGINE_CREATE_FUNC(ChangeRewardItemInfo)

    // The defaults are the members' initialisers; always true.
    virtual bool init();

    int32_t itemId = 0;  // sent back as "itemid" by the exchange
    std::string name;
    std::string model;
    int32_t value = 0;        // the coins the exchange costs
    std::string manufacture;  // the maker
};
