#pragma once

#include <string>

#include "engine/base/CreateFunc.h"
#include "engine/base/Ref.h"
#include "engine/base/RefVector.h"
#include "net/records/NuoiCuaAwardInfo.h"

// One group of the feed-crab award list: a draw and its winners.
class NuoiCuaAwardListInfo : public engine::Ref {
public:
    NuoiCuaAwardListInfo() = default;
    ENGINE_CREATE_FUNC(NuoiCuaAwardListInfo)

    // Empty texts, empty lists; always true.
    virtual bool init();

    std::string title;
    engine::RefVector<NuoiCuaAwardInfo> items;
};
