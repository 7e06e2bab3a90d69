/*
 * Zeroes the draw summary's numbers and empties its message and history on init.
 */
#include "net/records/DailyRewardManageInfo.h"

bool DailyRewardManageInfo::init() {
    sum = 0;
    status = 0;
    msg.clear();
    history.clear();
    return true;
}
