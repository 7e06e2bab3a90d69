/*
 * Clears status, texts, prize numbers and the data list together, so a refill inherits nothing.
 */
#include "net/records/SuperSundayRuleInfo.h"

bool SuperSundayRuleInfo::init() {
    content.clear();
    status = 0;
    msg.clear();
    regulation.clear();
    firstprize = 0;
    secondprize = 0;
    encouragementprize = 0;
    data.clear();
    return true;
}
