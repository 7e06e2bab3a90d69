/*
 * Gives a reused award row an empty name and zero coins.
 */
#include "net/records/RefundAwardInfo.h"

bool RefundAwardInfo::init() {
    name.clear();
    value = 0;
    return true;
}
