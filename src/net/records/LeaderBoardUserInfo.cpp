/*
 * A row's init only reports success; calling it again clears nothing.
 */
#include "net/records/LeaderBoardUserInfo.h"

bool LeaderBoardUserInfo::init() {
    return true;
}
