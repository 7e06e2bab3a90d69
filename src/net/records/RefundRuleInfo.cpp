/*
 * Leaves status at 0, a refusal with an empty text, until a reply is stored.
 */
#include "net/records/RefundRuleInfo.h"

bool RefundRuleInfo::init() {
    content.clear();
    status = 0;
    msg.clear();
    return true;
}
