#pragma once

#include <string>

#include "engine/base/CreateFunc.h"
#include "engine/base/Ref.h"
#include "engine/base/RefVector.h"
#include "net/records/RefundAwardInfo.h"

// One group of the refund award list.
class RefundAwardListInfo : public engine::Ref {
public:
    RefundAwardListInfo() = default;
    ENGINE_CREATE_FUNC(RefundAwardListInfo)

    // Empty texts, empty lists; always true.
    virtual bool init();

    std::string dateCreated;
    engine::RefVector<RefundAwardInfo> items;
};
