/*
 * Clears a prize table row on init, so repeating it discards loaded values.
 */
#include "net/records/DailyRewardItem.h"

bool DailyRewardItem::init() {
    time.clear();
    firstprize = 0;
    secondprize = 0;
    encouragementprize = 0;
    return true;
}
