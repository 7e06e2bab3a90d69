/*
 * Returns a result record to its failed, empty state; init relies on the same reset.
 */
#include "net/ServerMsg.h"

bool ServerMsg::init() {
    ResetServerMsg();
    return true;
}

void ServerMsg::ResetServerMsg() {
    success = false;
    code.clear();
    message.clear();
    url.clear();
    url2.clear();
}
