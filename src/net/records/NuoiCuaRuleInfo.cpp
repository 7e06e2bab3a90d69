/*
 * After init the status is 0, which reads as a refusal until it becomes 1.
 */
#include "net/records/NuoiCuaRuleInfo.h"

bool NuoiCuaRuleInfo::init() {
    content.clear();
    status = 0;
    msg.clear();
    items.clear();
    return true;
}
