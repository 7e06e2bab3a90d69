#pragma once

#include "framework/GSceneSingleton.h"

// Its layout only, until the login road is built.
class SplashScene : public GSceneSingleton<SplashScene> {
public:
    bool init(GSceneID* id) override;
};
