/*
 * Resets a winning's claim id with its coins, so neither outlives the other.
 */
#include "net/records/NuoiCuaRewardInfo.h"

bool NuoiCuaRewardInfo::init() {
    dateCreated.clear();
    title.clear();
    value = 0;
    feedCrabWinnerHistoryId = 0;
    return true;
}
