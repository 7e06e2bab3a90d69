/*
 * Drops the result text with the winners, so they always belong to one draw.
 */
#include "net/records/VipCodeChatAwardListInfo.h"

bool VipCodeChatAwardListInfo::init() {
    dateCreated.clear();
    kqxs.clear();
    items.clear();
    return true;
}
