/*
 * Price, bonus and product id keep their current values through init.
 */
#include "net/records/ItemCardInfo.h"

bool ItemCardInfo::init() {
    return true;
}
