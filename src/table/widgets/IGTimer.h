#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/ui/ProgressTimer.h"

namespace engine {
namespace ui {
class Text;
}
}  // namespace engine

// The countdown's two widgets bundled for the scene and the door-sale panel: the seconds label
// and the radial ring. The timer layer owns both.
class IGTimer : public engine::Node {
public:
    ENGINE_CREATE_FUNC(IGTimer)
    bool init() override { return true; }

    // Shows the whole seconds left on the label, pulsing it when the number changes; true when
    // it changed. Nothing without a label.
    bool showSeconds(int seconds);

    engine::ui::Text* secondsText = nullptr;
    engine::RefPtr<engine::ProgressTimer> ring;

protected:
    IGTimer() = default;
};
