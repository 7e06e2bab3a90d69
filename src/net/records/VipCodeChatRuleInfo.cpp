/*
 * Empties both prize tables and sets status to 0, which is not success.
 */
#include "net/records/VipCodeChatRuleInfo.h"

bool VipCodeChatRuleInfo::init() {
    content.clear();
    status = 0;
    msg.clear();
    items.clear();
    rewards.clear();
    return true;
}
