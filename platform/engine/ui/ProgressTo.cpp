/*
 * Interpolates a progress timer's percentage towards a fixed target, taking the starting value
 * from the timer when the action starts, not when it is created.
 */
#include "engine/ui/ProgressTo.h"

#include <new>

#include "engine/base/CreateFunc.h"
#include "engine/ui/ProgressTimer.h"

namespace engine {

ProgressTo* ProgressTo::create(float duration, float percent) {
    return initAndAutorelease(new (std::nothrow) ProgressTo(), duration, percent);
}

bool ProgressTo::init(float duration, float percent) {
    to_ = percent;
    return initWithDuration(duration);
}

void ProgressTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read here so that changes made to the timer before the start count: a timer at 30 heading
    // for 90 stands at 60 halfway.
    if (auto* timer = dynamic_cast<ProgressTimer*>(target)) from_ = timer->getPercentage();
}

void ProgressTo::update(float progress) {
    if (auto* timer = dynamic_cast<ProgressTimer*>(target_)) {
        timer->setPercentage(from_ + (to_ - from_) * progress);
    }
}

ProgressTo* ProgressTo::clone() const {
    // Only the target is passed on; the copy reads its own start value.
    return create(duration_, to_);
}

}  // namespace engine
