/*
 * Turns elapsed frame time into progress for update(), restarting the clock on each start.
 */
#include "engine/actions/ActionInterval.h"

#include <algorithm>

namespace engine {

bool ActionInterval::initWithDuration(float duration) {
    duration_ = std::max(duration, 0.f);
    elapsed_ = 0.0;
    return true;
}

bool ActionInterval::isDone() const {
    return elapsed_ + kTimeTolerance >= duration_;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0.0;
}

void ActionInterval::step(float dt) {
    elapsed_ += dt;
    // Testing isDone() first makes the final step land on exactly 1, even when dt overshoots. With
    // a duration of 2, 0.5 seconds elapsed gives 0.25.
    float progress = isDone() ? 1.f : static_cast<float>(std::max(elapsed_, 0.0) / duration_);
    update(progress);
}

ActionInterval* ActionInterval::reverse() const {
    FiniteTimeAction::reverse();
    return nullptr;
}

}  // namespace engine
