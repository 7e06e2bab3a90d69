/*
 * Zeroes the claim id with the amount, so nothing of an earlier refund lingers.
 */
#include "net/records/RefundRewardInfo.h"

bool RefundRewardInfo::init() {
    dateCreated.clear();
    title.clear();
    value = 0;
    giveBetMoneyId = 0;
    return true;
}
