/*
 * Blanks the time and sets the coins of all three tiers to zero.
 */
#include "net/records/SuperSundayItem.h"

bool SuperSundayItem::init() {
    time.clear();
    firstprize = 0;
    secondprize = 0;
    encouragementprize = 0;
    return true;
}
