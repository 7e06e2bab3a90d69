/*
 * Puts the game-server fields back to defaults, on creation and on request.
 */
#include "model/GameInfo.h"

bool GameInfo::init() {
    ResetGameInfo();
    return true;
}

void GameInfo::ResetGameInfo() {
    onlyTopup = 0;
    uploadServer.clear();
    appVersion.clear();
    host.clear();
    port = 0;
    active1hot = -1;
}
