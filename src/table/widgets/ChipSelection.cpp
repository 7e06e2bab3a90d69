/*
 * Marks one chip button as chosen by enlarging it; the weak reference lets a later tap shrink the
 * old button back if it still exists.
 */
#include "table/widgets/ChipSelection.h"

#include "engine/actions/Actions.h"
#include "engine/ui/Widget.h"

namespace {

constexpr float kSelectedScale = 1.3f;

}  // namespace

void ChipSelection::tap(engine::ui::Widget* button, int value) {
    if (engine::ui::Widget* selected = button_.get()) {
        selected->stopAllActions();
        selected->runAction(engine::ScaleTo::create(0.25f, 1.f));
        if (selected_ && value_ == value) {
            clear();
            return;
        }
    }
    // When the same button comes with another value, this also stops the shrinking just started,
    // so only the growth runs.
    button->stopAllActions();
    select(button, value);
}

void ChipSelection::select(engine::ui::Widget* button, int value) {
    selected_ = true;
    value_ = value;
    button_ = button;
    button->runAction(engine::EaseBackInOut::create(engine::ScaleTo::create(0.5f, kSelectedScale)));
}

void ChipSelection::clear() {
    selected_ = false;
    value_ = 0;
    button_ = nullptr;
}
