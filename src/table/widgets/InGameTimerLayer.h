#pragma once

#include "engine/base/RefPtr.h"
#include "framework/GModuleSingleton.h"
#include "table/widgets/IGTimer.h"

namespace engine {
namespace ui {
class Text;
}
}  // namespace engine

// The timer layer: the server clock's label and the betting countdown; the same at both
// tables.
class InGameTimerLayer : public GModuleSingleton<InGameTimerLayer> {
public:
    bool init(GModuleID* id) override;

    engine::ui::Text* clockText = nullptr;
    engine::RefPtr<IGTimer> timer;
};
