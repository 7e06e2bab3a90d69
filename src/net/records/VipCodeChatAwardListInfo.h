#pragma once

#include <string>

#include "engine/base/CreateFunc.h"
#include "engine/base/Ref.h"
#include "engine/base/RefVector.h"
#include "net/records/VipCodeChatAwardInfo.h"

// One group of the VIP code chat award list: a draw and its winners.
class VipCodeChatAwardListInfo : public engine::Ref {
public:
    VipCodeChatAwardListInfo() = default;
    ENGINE_CREATE_FUNC(VipCodeChatAwardListInfo)

    // Empty texts, empty lists; always true.
    virtual bool init();

    std::string dateCreated;
    std::string kqxs;  // the draw's result text
    engine::RefVector<VipCodeChatAwardInfo> items;
};
