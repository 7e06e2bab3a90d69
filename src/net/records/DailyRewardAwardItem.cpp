/*
 * Blanks a winner's three texts on init, whatever they held before.
 */
#include "net/records/DailyRewardAwardItem.h"

bool DailyRewardAwardItem::init() {
    name.clear();
    money.clear();
    prize.clear();
    return true;
}
