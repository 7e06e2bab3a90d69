/*
 * Past top-up record whose init does no work and reports success.
 */
#include "net/records/BuyCardHistoryInfo.h"

bool BuyCardHistoryInfo::init() {
    return true;
}
