#include "engine/actions/ActionInstant.h"

namespace engine {

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float) {
    // Done before the effect runs, so a subclass overriding update needs
    // nothing more, and the effect may restart or remove the action.
    done_ = true;
    update(1.f);
}

void ActionInstant::update(float) {
    execute();
}

ActionInstant* ActionInstant::reverse() const {
    return clone();
}

}  // namespace engine
