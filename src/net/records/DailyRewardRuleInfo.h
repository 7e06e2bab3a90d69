#pragma once

#include <cstdint>
#include <string>

#include "engine/base/CreateFunc.h"
#include "engine/base/Ref.h"
#include "engine/base/RefVector.h"
#include "net/records/DailyRewardItem.h"

// The daily lucky draw's rule: its text, the number of prizes of each tier and the prize table.
// The reply's status travels in the record: 1 is success, anything else a refusal whose text
// is `msg`.
class DailyRewardRuleInfo : public engine::Ref {
public:
    DailyRewardRuleInfo() = default;
    ENGINE_CREATE_FUNC(DailyRewardRuleInfo)

    // Empty texts, zeros, empty lists; always true.
    virtual bool init();

    std::string content;     // no reply fills it; the rule text is `regulation`
    int32_t status = 0;      // the reply's "status"
    std::string msg;         // the refusal text
    std::string regulation;  // the rule text
    int32_t firstprize = 0;  // how many first prizes
    int32_t secondprize = 0;
    int32_t encouragementprize = 0;
    engine::RefVector<DailyRewardItem> data;  // the prize table
};
