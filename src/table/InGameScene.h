/*
 * Binds the shared table scene to the three-dice mode and hands it a newly made KivraGame bet book
 * to own.
 */
#pragma once

#include <memory>

#include "framework/GSceneSingleton.h"
#include "table/TableScene.h"
#include "table/round/KivraGame.h"
#include "table/round/RoundBetsOf.h"

// The three-dice table scene.
class InGameScene : public GSceneSingleton<InGameScene, TableScene> {
public:
    static InGameScene* Instance() { return createScene(); }
    InGameScene() : GSceneSingleton(TableMode::ThreeDice(), std::make_unique<RoundBetsOf<KivraGame>>()) {}
};
