/*
 * Returns a draw record to an empty date and zero coins.
 */
#include "net/records/SuperSundayManageItem.h"

bool SuperSundayManageItem::init() {
    date.clear();
    money = 0;
    return true;
}
