/*
 * Creates the scene ids, numbered 1 to 5, each with its .csb path and a factory for its scene
 * class. The build runs at load or earlier on request, and later calls return at once.
 */
#include "framework/SceneIdDefine.h"

#include "framework/GScene.h"
#include "framework/ModuleIdDefine.h"
#include "lobby/HomeScene.h"
#include "login/MenuScene.h"
#include "login/SplashScene.h"
#include "table/InGameScene.h"
#include "table/InGameScene_1_XiNgau.h"

// Constant-initialised, so build() may fill them before this file's own initialisers run.
GSceneID* SceneIdDefine::SPLASH_SCENE = nullptr;
GSceneID* SceneIdDefine::MENU_SCENE = nullptr;
GSceneID* SceneIdDefine::HOME_SCENE = nullptr;
GSceneID* SceneIdDefine::INGAME_SCENE = nullptr;
GSceneID* SceneIdDefine::INGAME_SCENE_1_XINGAU = nullptr;

namespace {

template <class T>
void* sceneFactory() {
    return static_cast<GScene*>(T::createScene());
}

// Never released: the ids live until the process ends.
GSceneID* makeId(int id, const char* csbPath, void* (*factory)()) {
    return new GSceneID(id, csbPath, factory);
}

[[maybe_unused]] const bool builtAtLoad = (SceneIdDefine::build(), true);

}  // namespace

void SceneIdDefine::build() {
    // SPLASH_SCENE is the first pointer assigned, so non-null means the build has already started.
    if (SPLASH_SCENE) return;
    // Module ids come first, so they exist before any scene id does.
    ModuleIdDefine::build();
    SPLASH_SCENE = makeId(1, "resStudio/scene/Splash/SplashScene.csb", &sceneFactory<SplashScene>);
    MENU_SCENE = makeId(2, "resStudio/scene/Login/LoginScene.csb", &sceneFactory<MenuScene>);
    HOME_SCENE = makeId(3, "resStudio/scene/Lobby/LobbyScene.csb", &sceneFactory<HomeScene>);
    // Both in-game scenes load this same .csb; the id number and the factory tell them apart.
    INGAME_SCENE = makeId(4, "resStudio/scene/InGame/InGameScene.csb", &sceneFactory<InGameScene>);
    INGAME_SCENE_1_XINGAU =
        makeId(5, "resStudio/scene/InGame/InGameScene.csb", &sceneFactory<InGameScene_1_XiNgau>);
}
