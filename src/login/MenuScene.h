#pragma once

#include "framework/GSceneSingleton.h"

// Its layout only, until the login road is built.
class MenuScene : public GSceneSingleton<MenuScene> {
public:
    bool init(GSceneID* id) override;
};
