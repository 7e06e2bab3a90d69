/*
 * Blanks a winner's three texts and zeroes both deviation and coins.
 */
#include "net/records/VipCodeChatAwardInfo.h"

bool VipCodeChatAwardInfo::init() {
    rank.clear();
    name.clear();
    codeWin.clear();
    deviation = 0;
    coins = 0;
    return true;
}
