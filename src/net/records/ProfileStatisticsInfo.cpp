/*
 * Statistics start at zero through the member initialisers; init changes none of them.
 */
#include "net/records/ProfileStatisticsInfo.h"

bool ProfileStatisticsInfo::init() {
    return true;
}
