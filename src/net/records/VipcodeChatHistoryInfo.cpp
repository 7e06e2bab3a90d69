/*
 * With coins at 0, a reset line falls back to its item text, also empty.
 */
#include "net/records/VipcodeChatHistoryInfo.h"

bool VipcodeChatHistoryInfo::init() {
    item.clear();
    dateCreate.clear();
    coins = 0;
    return true;
}
