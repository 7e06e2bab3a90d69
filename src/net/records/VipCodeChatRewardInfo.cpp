/*
 * Zeroes the history id with the value, leaving no earlier claim behind.
 */
#include "net/records/VipCodeChatRewardInfo.h"

bool VipCodeChatRewardInfo::init() {
    title.clear();
    dateCreated.clear();
    vipCodeChatDailyHistoryId = 0;
    value = 0;
    return true;
}
