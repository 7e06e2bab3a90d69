/*
 * Item group whose init leaves the heading and item list alone.
 */
#include "net/records/ChangeRewardItemListInfo.h"

bool ChangeRewardItemListInfo::init() {
    return true;
}
