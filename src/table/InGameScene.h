#pragma once

#include "framework/GSceneSingleton.h"

// The three-dice table scene: its layout. The table builds the rest.
class InGameScene : public GSceneSingleton<InGameScene> {
public:
    bool init(GSceneID* id) override;
};
