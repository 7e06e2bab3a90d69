/*
 * Supplies the announcement list's init, which changes no member and cannot fail.
 */
#include "net/records/AnnounmentInfo.h"

bool AnnounmentInfo::init() {
    return true;
}
