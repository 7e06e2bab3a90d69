/*
 * Returns a card row to zero pieces of a zero amount.
 */
#include "net/records/VipCodeChatRuleItem.h"

bool VipCodeChatRuleItem::init() {
    num = 0;
    money = 0;
    return true;
}
