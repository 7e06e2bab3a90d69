/*
 * Supplies the defaults for actions: finished at once, no effect per step and no reverse. Starting
 * records the target twice, and stopping clears just the current one.
 */
#include "engine/actions/Action.h"

#include "engine/base/Log.h"

namespace engine {

Action* Action::reverse() const {
    Log::once("action-no-reverse", "Action::reverse: this action has no reverse");
    return nullptr;
}

bool Action::isDone() const {
    return true;
}

void Action::startWithTarget(Node* target) {
    target_ = target;
    originalTarget_ = target;
}

void Action::stop() {
    target_ = nullptr;
}

void Action::step(float) {}

void Action::update(float) {}

}  // namespace engine
