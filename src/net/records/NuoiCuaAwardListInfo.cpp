/*
 * Emptying the group drops its title and its winner rows together.
 */
#include "net/records/NuoiCuaAwardListInfo.h"

bool NuoiCuaAwardListInfo::init() {
    title.clear();
    items.clear();
    return true;
}
