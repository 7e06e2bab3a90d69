/*
 * Moves a node's two scale factors in a straight line from their values at the start to fixed end
 * values. Each axis is handled on its own, and clone() copies the duration and end values but not
 * the start.
 */
#include "engine/actions/ScaleTo.h"

#include <new>

#include "engine/scene/Node.h"

namespace engine {

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return initAndAutorelease(new (std::nothrow) ScaleTo(), duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
    endScaleX_ = scaleX;
    endScaleY_ = scaleY;
    return initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startScaleX_ = target->getScaleX();
    startScaleY_ = target->getScaleY();
}

void ScaleTo::update(float progress) {
    if (!target_) return;
    // From 1 to 3, progress 0.25 gives 1.5. Progress is not clamped, so a value above 1 goes past
    // the end scale.
    target_->setScaleX(startScaleX_ + (endScaleX_ - startScaleX_) * progress);
    target_->setScaleY(startScaleY_ + (endScaleY_ - startScaleY_) * progress);
}

ScaleTo* ScaleTo::clone() const {
    return create(duration_, endScaleX_, endScaleY_);
}

ScaleTo* ScaleTo::reverse() const {
    ActionInterval::reverse();  // no natural reverse
    return nullptr;
}

}  // namespace engine
