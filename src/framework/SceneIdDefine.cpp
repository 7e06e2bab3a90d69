#include "framework/SceneIdDefine.h"

#include "framework/ModuleIdDefine.h"

// Constant-initialised, so build() may fill them before this file's own initialisers run.
GSceneID* SceneIdDefine::SPLASH_SCENE = nullptr;
GSceneID* SceneIdDefine::MENU_SCENE = nullptr;
GSceneID* SceneIdDefine::HOME_SCENE = nullptr;
GSceneID* SceneIdDefine::INGAME_SCENE = nullptr;
GSceneID* SceneIdDefine::INGAME_SCENE_1_XINGAU = nullptr;

namespace {

// Never released: the ids live until the process ends. The registry gives each its factory
// and lookup.
GSceneID* makeId(int id, const char* csbPath) {
    return new GSceneID(id, csbPath, GSceneFactory());
}

[[maybe_unused]] const bool builtAtLoad = (SceneIdDefine::build(), true);

}  // namespace

void SceneIdDefine::build() {
    if (SPLASH_SCENE) return;
    ModuleIdDefine::build();
    SPLASH_SCENE = makeId(1, "resStudio/scene/Splash/SplashScene.csb");
    MENU_SCENE = makeId(2, "resStudio/scene/Login/LoginScene.csb");
    HOME_SCENE = makeId(3, "resStudio/scene/Lobby/LobbyScene.csb");
    INGAME_SCENE = makeId(4, "resStudio/scene/InGame/InGameScene.csb");
    INGAME_SCENE_1_XINGAU = makeId(5, "resStudio/scene/InGame/InGameScene.csb");
}
