#include "framework/GScene.h"
#include "framework/SceneIdDefine.h"
#include "lobby/HomeScene.h"
#include "login/MenuScene.h"
#include "login/SplashScene.h"
#include "table/InGameScene.h"
#include "table/InGameScene_1_XiNgau.h"

// Each scene id gets the factory and the lookup of its class, when the library loads: the ids
// themselves are the framework's, which knows no scene class.
namespace {

template <class T>
void* sceneFactory() {
    return static_cast<GScene*>(T::createScene());
}

template <class T>
void* sceneLookup() {
    return static_cast<GScene*>(T::GetScene());
}

template <class T>
void link(GSceneID* id) {
    id->factory = &sceneFactory<T>;
    id->lookup = &sceneLookup<T>;
}

bool linkScenes() {
    SceneIdDefine::build();
    link<SplashScene>(SceneIdDefine::SPLASH_SCENE);
    link<MenuScene>(SceneIdDefine::MENU_SCENE);
    link<HomeScene>(SceneIdDefine::HOME_SCENE);
    link<InGameScene>(SceneIdDefine::INGAME_SCENE);
    link<InGameScene_1_XiNgau>(SceneIdDefine::INGAME_SCENE_1_XINGAU);
    return true;
}

[[maybe_unused]] const bool linkedAtLoad = linkScenes();

}  // namespace
