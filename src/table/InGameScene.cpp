/*
 * Calls GScene::init by name and adds no setup of its own.
 */
#include "table/InGameScene.h"

bool InGameScene::init(GSceneID* id) {
    return GScene::init(id);
}
