#pragma once

#include <cstdint>
#include <string>

#include "engine/base/CreateFunc.h"
#include "engine/base/Ref.h"
#include "engine/base/RefVector.h"
#include "net/records/VipCodeChatRuleItem.h"
#include "net/records/VipCodeChatRuleReward.h"

// The VIP code chat rule: its text and its two prize tables. The reply's status travels in
// the record: 1 is success, anything else a refusal whose text is `msg`.
class VipCodeChatRuleInfo : public engine::Ref {
public:
    VipCodeChatRuleInfo() = default;
    ENGINE_CREATE_FUNC(VipCodeChatRuleInfo)

    // Empty texts, zeros, empty lists; always true.
    virtual bool init();

    std::string content;                               // the rule text
    int32_t status = 0;                                // the reply's "status"
    std::string msg;                                   // the refusal text
    engine::RefVector<VipCodeChatRuleItem> items;      // the card table
    engine::RefVector<VipCodeChatRuleReward> rewards;  // the prize table
};
