/*
 * Interpolates linearly from the opacity read at start to a fixed end. A clone takes over the end
 * and duration and reads its own start.
 */
#include "engine/actions/FadeTo.h"

#include <algorithm>
#include <new>

#include "engine/scene/Node.h"

namespace engine {

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    return initAndAutorelease(new (std::nothrow) FadeTo(), duration, opacity);
}

bool FadeTo::init(float duration, uint8_t opacity) {
    toOpacity_ = opacity;
    return initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    fromOpacity_ = target->getOpacity();
}

void FadeTo::update(float progress) {
    if (!target_) return;
    float value = fromOpacity_ + (toOpacity_ - fromOpacity_) * progress;
    // Eased progress can pass 1: from 200 to 255 at 1.1 gives 260.5, which uint8_t cannot hold.
    // The cast drops fractions.
    target_->setOpacity(static_cast<uint8_t>(std::min(std::max(value, 0.f), 255.f)));
}

FadeTo* FadeTo::clone() const {
    return create(duration_, toOpacity_);
}

FadeTo* FadeTo::reverse() const {
    ActionInterval::reverse();  // no natural reverse
    return nullptr;
}

}  // namespace engine
