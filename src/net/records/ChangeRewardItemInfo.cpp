/*
 * Item reward whose init keeps the constructed values and reports success.
 */
#include "net/records/ChangeRewardItemInfo.h"

bool ChangeRewardItemInfo::init() {
    return true;
}
