/*
 * Sets the limits to 0, so init can also restore a used object.
 */
#include "model/KivraRoomConfig.h"

bool KivraRoomConfig::init() {
    Reset();
    return true;
}

void KivraRoomConfig::Reset() {
    minBet = 0;
    maxBet = 0;
    minBalanceOfDealer = 0;
    maxInstance = 0;
    minBalanceOfJoin = 0;
}
