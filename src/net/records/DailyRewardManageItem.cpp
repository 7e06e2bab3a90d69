/*
 * Resets one draw record to no date and zero coins on init.
 */
#include "net/records/DailyRewardManageItem.h"

bool DailyRewardManageItem::init() {
    date.clear();
    money = 0;
    return true;
}
