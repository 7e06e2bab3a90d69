/*
 * Blanks the prize name and zeroes its count and both coin amounts.
 */
#include "net/records/VipCodeChatRuleReward.h"

bool VipCodeChatRuleReward::init() {
    rank.clear();
    num = 0;
    dailyreward = 0;
    endreward = 0;
    return true;
}
