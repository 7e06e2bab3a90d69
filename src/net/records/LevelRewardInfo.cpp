/*
 * Since init resets nothing, a reused record keeps its claim status.
 */
#include "net/records/LevelRewardInfo.h"

bool LevelRewardInfo::init() {
    return true;
}
