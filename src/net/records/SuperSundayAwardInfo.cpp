/*
 * Empties the tier's title and winners, so a refill starts from no rows.
 */
#include "net/records/SuperSundayAwardInfo.h"

bool SuperSundayAwardInfo::init() {
    title.clear();
    data.clear();
    return true;
}
