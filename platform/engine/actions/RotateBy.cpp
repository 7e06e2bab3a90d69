/*
 * Turns a node by a fixed angle counted from the rotation it has when the action starts.
 */
#include "engine/actions/RotateBy.h"

#include <new>

#include "engine/scene/Node.h"

namespace engine {

RotateBy* RotateBy::create(float duration, float degrees) {
    return initAndAutorelease(new (std::nothrow) RotateBy(), duration, degrees);
}

bool RotateBy::init(float duration, float degrees) {
    deltaAngle_ = degrees;
    return initWithDuration(duration);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startAngle_ = target->getRotation();
}

void RotateBy::update(float progress) {
    // Worked out from the start angle, not added frame by frame, so rounding does not build up: 30
    // turned by 90 is 75 at progress 0.5.
    if (target_) target_->setRotation(startAngle_ + deltaAngle_ * progress);
}

RotateBy* RotateBy::clone() const {
    return create(duration_, deltaAngle_);
}

RotateBy* RotateBy::reverse() const {
    return create(duration_, -deltaAngle_);
}

}  // namespace engine
