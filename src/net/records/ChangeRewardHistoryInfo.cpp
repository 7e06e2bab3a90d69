/*
 * Past exchange record whose init succeeds without altering any field.
 */
#include "net/records/ChangeRewardHistoryInfo.h"

bool ChangeRewardHistoryInfo::init() {
    return true;
}
