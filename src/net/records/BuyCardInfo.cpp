/*
 * Top-up result whose init leaves every figure as constructed.
 */
#include "net/records/BuyCardInfo.h"

bool BuyCardInfo::init() {
    return true;
}
