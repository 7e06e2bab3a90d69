/*
 * Sets the position to the start plus delta scaled by progress. Each update is absolute, so
 * rounding does not add up over frames, but position changes made by others meanwhile are
 * overwritten.
 */
#include "engine/actions/MoveBy.h"

#include <new>

#include "engine/scene/Node.h"

namespace engine {

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    return initAndAutorelease(new (std::nothrow) MoveBy(), duration, delta);
}

bool MoveBy::init(float duration, const Vec2& delta) {
    delta_ = delta;
    return initWithDuration(duration);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startPosition_ = target->getPosition();
}

void MoveBy::update(float progress) {
    if (target_) target_->setPosition(startPosition_ + delta_ * progress);
}

MoveBy* MoveBy::clone() const {
    return create(duration_, delta_);
}

MoveBy* MoveBy::reverse() const {
    // Moves back from wherever the target stands when the reverse starts.
    return create(duration_, -delta_);
}

}  // namespace engine
