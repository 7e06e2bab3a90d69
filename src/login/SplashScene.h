#pragma once

#include "framework/GSceneSingleton.h"

// The first scene the application shows; one second later the menu scene replaces it.
class SplashScene : public GSceneSingleton<SplashScene> {
public:
    bool init(GSceneID* id) override;
};
