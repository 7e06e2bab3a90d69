/*
 * Blanks a winner's three texts and coins, whatever they held before.
 */
#include "net/records/NuoiCuaAwardInfo.h"

bool NuoiCuaAwardInfo::init() {
    name.clear();
    codeWin.clear();
    dateCreated.clear();
    coins = 0;
    return true;
}
