/*
 * Calling init again empties a winning, including the id its claim sends.
 */
#include "net/records/DailyRewardRewardInfo.h"

bool DailyRewardRewardInfo::init() {
    datetime.clear();
    content.clear();
    money = 0;
    id = 0;
    return true;
}
