/*
 * The amount is a text too, so a reset winner has a blank amount, not 0.
 */
#include "net/records/SuperSundayAwardItem.h"

bool SuperSundayAwardItem::init() {
    name.clear();
    money.clear();
    prize.clear();
    return true;
}
