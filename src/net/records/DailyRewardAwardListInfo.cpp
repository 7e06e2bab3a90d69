/*
 * Empties a past draw on init, title and prize tiers alike.
 */
#include "net/records/DailyRewardAwardListInfo.h"

bool DailyRewardAwardListInfo::init() {
    title.clear();
    data.clear();
    return true;
}
