/*
 * Returns a table row to a zero count and zero coins.
 */
#include "net/records/NuoiCuaRuleItem.h"

bool NuoiCuaRuleItem::init() {
    num = 0;
    money = 0;
    return true;
}
