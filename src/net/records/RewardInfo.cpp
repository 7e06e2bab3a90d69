/*
 * The claim texts type and id start empty and pass through init untouched.
 */
#include "net/records/RewardInfo.h"

bool RewardInfo::init() {
    return true;
}
