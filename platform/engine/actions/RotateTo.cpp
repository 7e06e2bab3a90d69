/*
 * Turns a node to an absolute angle, settling the direction of the turn once, at the start, so
 * that update() only has to scale a signed difference.
 */
#include "engine/actions/RotateTo.h"

#include <cmath>
#include <new>

#include "engine/scene/Node.h"

namespace engine {

RotateTo* RotateTo::create(float duration, float degrees) {
    return initAndAutorelease(new (std::nothrow) RotateTo(), duration, degrees);
}

bool RotateTo::init(float duration, float degrees) {
    endAngle_ = degrees;
    return initWithDuration(duration);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startAngle_ = std::fmod(target->getRotation(), 360.f);
    diffAngle_ = endAngle_ - startAngle_;
    diffAngle_ = std::fmod(diffAngle_, 360.f);
    // From 350 to 10 the difference is -340, which becomes 20; update() then ends at 370, the same
    // direction as 10.
    if (diffAngle_ > 180.f) diffAngle_ -= 360.f;
    if (diffAngle_ < -180.f) diffAngle_ += 360.f;
}

void RotateTo::update(float progress) {
    if (target_) target_->setRotation(startAngle_ + diffAngle_ * progress);
}

RotateTo* RotateTo::clone() const {
    return create(duration_, endAngle_);
}

RotateTo* RotateTo::reverse() const {
    ActionInterval::reverse();  // no natural reverse
    return nullptr;
}

}  // namespace engine
