#pragma once

#include <memory>

#include "framework/GSceneSingleton.h"
#include "table/TableScene.h"
#include "table/round/KivraGame_1_XiNgau.h"
#include "table/round/RoundBetsOf.h"

// The one-die table scene: the same table as the three-dice scene on its own mode and book.
class InGameScene_1_XiNgau : public GSceneSingleton<InGameScene_1_XiNgau, TableScene> {
public:
    static InGameScene_1_XiNgau* Instance() { return createScene(); }
    InGameScene_1_XiNgau()
        : GSceneSingleton(TableMode::OneDie(), std::make_unique<RoundBetsOf<KivraGame_1_XiNgau>>()) {}
};
