/*
 * Running init on a used record keeps its count-down and flags.
 */
#include "net/records/GoldHourInfo.h"

bool GoldHourInfo::init() {
    return true;
}
