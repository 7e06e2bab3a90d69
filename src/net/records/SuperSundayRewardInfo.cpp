/*
 * Gives the record empty texts and zeroes both its money and its id.
 */
#include "net/records/SuperSundayRewardInfo.h"

bool SuperSundayRewardInfo::init() {
    datetime.clear();
    content.clear();
    money = 0;
    id = 0;
    return true;
}
