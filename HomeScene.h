/*
 * Declares a singleton scene, typed on itself, that overrides init.
 */
#pragma once

#include "framework/GSceneSingleton.h"

class HomeScene : public GSceneSingleton<HomeScene> {
public:
    bool init(GSceneID* id) override;
};
