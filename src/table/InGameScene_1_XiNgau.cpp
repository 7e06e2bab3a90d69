/*
 * Calls GScene::init by name and adds no setup of its own.
 */
#include "table/InGameScene_1_XiNgau.h"

bool InGameScene_1_XiNgau::init(GSceneID* id) {
    return GScene::init(id);
}
