/*
 * Resets total and history together, so an old sum does not outlive its records.
 */
#include "net/records/SuperSundayManageInfo.h"

bool SuperSundayManageInfo::init() {
    sum = 0;
    status = 0;
    msg.clear();
    history.clear();
    return true;
}
