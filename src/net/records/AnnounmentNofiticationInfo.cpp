/*
 * Gives a single announcement an init that succeeds without touching its fields.
 */
#include "net/records/AnnounmentNofiticationInfo.h"

bool AnnounmentNofiticationInfo::init() {
    return true;
}
