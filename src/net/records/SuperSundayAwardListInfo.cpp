/*
 * Clears a draw's title and tiers, ready to be filled afresh.
 */
#include "net/records/SuperSundayAwardListInfo.h"

bool SuperSundayAwardListInfo::init() {
    title.clear();
    data.clear();
    return true;
}
