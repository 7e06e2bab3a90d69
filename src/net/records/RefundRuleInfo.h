#pragma once

#include <cstdint>
#include <string>

#include "engine/base/CreateFunc.h"
#include "engine/base/Ref.h"

// The refund event's rule text. The reply's status travels in the record: 1 is success,
// anything else a refusal whose text is `msg`.
class RefundRuleInfo : public engine::Ref {
public:
    RefundRuleInfo() = default;
    ENGINE_CREATE_FUNC(RefundRuleInfo)

    // Empty texts, zeros; always true.
    virtual bool init();

    std::string content;  // the rule text
    int32_t status = 0;   // the reply's "status"
    std::string msg;      // the refusal text
};
