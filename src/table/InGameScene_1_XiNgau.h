#pragma once

#include "framework/GSceneSingleton.h"

// The one-die table scene: its layout (shared with the three-dice table). The table builds the
// rest.
class InGameScene_1_XiNgau : public GSceneSingleton<InGameScene_1_XiNgau> {
public:
    bool init(GSceneID* id) override;
};
