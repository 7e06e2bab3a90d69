/*
 * Card group whose init neither fills nor empties its card list.
 */
#include "net/records/ChangeRewardCardListInfo.h"

bool ChangeRewardCardListInfo::init() {
    return true;
}
