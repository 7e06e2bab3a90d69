/*
 * Phone-card reward whose init has nothing to set up or fail on.
 */
#include "net/records/ChangeRewardCardInfo.h"

bool ChangeRewardCardInfo::init() {
    return true;
}
