#pragma once

#include <cstdint>
#include <string>

#include "engine/base/CreateFunc.h"
#include "engine/base/Ref.h"
#include "engine/base/RefVector.h"
#include "net/records/NuoiCuaRuleItem.h"

// The feed-crab rule: its text and card table. The reply's status travels in the record: 1 is
// success, anything else a refusal whose text is `msg`.
class NuoiCuaRuleInfo : public engine::Ref {
public:
    NuoiCuaRuleInfo() = default;
    ENGINE_CREATE_FUNC(NuoiCuaRuleInfo)

    // Empty texts, zeros, empty lists; always true.
    virtual bool init();

    std::string content;                       // the rule text
    int32_t status = 0;                        // the reply's "status"
    std::string msg;                           // the refusal text
    engine::RefVector<NuoiCuaRuleItem> items;  // the card table
};
