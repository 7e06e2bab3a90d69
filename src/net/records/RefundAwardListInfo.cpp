/*
 * Clears the group's date along with its rows, so old rows cannot sit under a new date.
 */
#include "net/records/RefundAwardListInfo.h"

bool RefundAwardListInfo::init() {
    dateCreated.clear();
    items.clear();
    return true;
}
