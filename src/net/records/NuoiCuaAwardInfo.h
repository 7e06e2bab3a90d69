#pragma once

#include <cstdint>
#include <string>

#include "engine/base/CreateFunc.h"
#include "engine/base/Ref.h"

// One winner of a feed-crab draw.
class NuoiCuaAwardInfo : public engine::Ref {
public:
    NuoiCuaAwardInfo() = default;
    ENGINE_CREATE_FUNC(NuoiCuaAwardInfo)

    // Empty texts, zeros; always true.
    virtual bool init();

    std::string name;
    std::string codeWin;
    std::string dateCreated;
    int32_t coins = 0;
};
