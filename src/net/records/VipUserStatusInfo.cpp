/*
 * A row's vipPoint starts at 0 by its initialiser; init leaves it alone.
 */
#include "net/records/VipUserStatusInfo.h"

bool VipUserStatusInfo::init() {
    return true;
}
