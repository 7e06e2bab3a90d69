#pragma once

#include "framework/GSceneSingleton.h"

// The lobby scene: its layout. The lobby builds the rest.
class HomeScene : public GSceneSingleton<HomeScene> {
public:
    bool init(GSceneID* id) override;
};
