/*
 * Empties a prize tier on init, dropping any winners already added.
 */
#include "net/records/DailyRewardAwardInfo.h"

bool DailyRewardAwardInfo::init() {
    title.clear();
    data.clear();
    return true;
}
