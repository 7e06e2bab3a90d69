#pragma once

#include "framework/GSceneSingleton.h"
#include "table/TableSceneOf.h"
#include "table/round/KivraGame_1_XiNgau.h"

// The one-die table scene: the same table as the three-dice scene on its own mode and book.
class InGameScene_1_XiNgau
    : public GSceneSingleton<InGameScene_1_XiNgau, TableSceneOf<KivraGame_1_XiNgau>> {
public:
    static InGameScene_1_XiNgau* Instance() { return createScene(); }
    InGameScene_1_XiNgau() : GSceneSingleton(TableMode::OneDie()) {}
};
