#pragma once

#include "framework/GSceneID.h"

// The five scene ids, built when the library loads (after the module ids) and kept for the
// whole run.
class SceneIdDefine {
public:
    SceneIdDefine() = delete;

    static GSceneID* SPLASH_SCENE;
    static GSceneID* MENU_SCENE;
    static GSceneID* HOME_SCENE;
    static GSceneID* INGAME_SCENE;
    static GSceneID* INGAME_SCENE_1_XINGAU;

    // Builds the ids when they are not built yet (the load-time initialiser calls it; so may
    // any other load-time code that needs them before this file's turn).
    static void build();
};
