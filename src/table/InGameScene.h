#pragma once

#include "framework/GSceneSingleton.h"
#include "table/TableSceneOf.h"
#include "table/round/KivraGame.h"

// The three-dice table scene.
class InGameScene : public GSceneSingleton<InGameScene, TableSceneOf<KivraGame>> {
public:
    static InGameScene* Instance() { return createScene(); }
    InGameScene() : GSceneSingleton(TableMode::ThreeDice()) {}
};
