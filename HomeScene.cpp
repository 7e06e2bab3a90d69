/*
 * Hands the scene id to GScene::init and returns its result.
 */
#include "lobby/HomeScene.h"

bool HomeScene::init(GSceneID* id) {
    return GScene::init(id);
}
