#include "login/MenuScene.h"

bool MenuScene::init(GSceneID* id) {
    return GScene::init(id);
}
