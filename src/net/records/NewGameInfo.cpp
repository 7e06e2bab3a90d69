/*
 * A new entry's texts start empty by construction, not through init.
 */
#include "net/records/NewGameInfo.h"

bool NewGameInfo::init() {
    return true;
}
