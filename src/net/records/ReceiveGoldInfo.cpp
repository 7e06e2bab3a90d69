/*
 * A new record starts with canGet false and status 0; init alters neither.
 */
#include "net/records/ReceiveGoldInfo.h"

bool ReceiveGoldInfo::init() {
    return true;
}
