/*
 * A new section has type 0, so it counts as a table section until set.
 */
#include "net/records/VipUserInfo.h"

bool VipUserInfo::init() {
    return true;
}
