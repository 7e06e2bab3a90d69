#include "login/SplashScene.h"

bool SplashScene::init(GSceneID* id) {
    return GScene::init(id);
}
