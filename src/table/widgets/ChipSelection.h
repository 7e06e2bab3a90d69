#pragma once

#include "engine/base/WeakRef.h"

namespace engine {
namespace ui {
class Widget;
}
}  // namespace engine

// The chip the door taps bet: its value and its chip bar button, which grows while selected.
class ChipSelection {
public:
    // A tap on a chip's button: selects it, or unselects it when it is the one selected.
    void tap(engine::ui::Widget* button, int value);
    // Selects a chip without a tap, as at set-up.
    void select(engine::ui::Widget* button, int value);
    void clear();

    bool any() const { return selected_; }
    int value() const { return value_; }

private:
    bool selected_ = false;
    int value_ = 0;
    engine::WeakRef<engine::ui::Widget> button_;
};
