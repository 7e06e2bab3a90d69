/*
 * Puts a refund record back to no date and zero coins.
 */
#include "net/records/RefundManageAwardInfo.h"

bool RefundManageAwardInfo::init() {
    dateCreated.clear();
    value = 0;
    return true;
}
