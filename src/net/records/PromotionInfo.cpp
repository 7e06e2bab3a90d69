/*
 * The banner lists keep their entries if init runs on a filled record.
 */
#include "net/records/PromotionInfo.h"

bool PromotionInfo::init() {
    return true;
}
