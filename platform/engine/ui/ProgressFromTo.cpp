/*
 * Interpolates a progress timer's percentage between two values fixed at creation, so each run
 * starts from the same point whatever the timer showed before.
 */
#include "engine/ui/ProgressFromTo.h"

#include <new>

#include "engine/base/CreateFunc.h"
#include "engine/ui/ProgressTimer.h"

namespace engine {

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercent, float toPercent) {
    return initAndAutorelease(new (std::nothrow) ProgressFromTo(), duration, fromPercent,
                              toPercent);
}

bool ProgressFromTo::init(float duration, float fromPercent, float toPercent) {
    from_ = fromPercent;
    to_ = toPercent;
    return initWithDuration(duration);
}

void ProgressFromTo::update(float progress) {
    if (auto* timer = dynamic_cast<ProgressTimer*>(target_)) {
        // Going from 20 to 80, a progress of 0.25 gives 35. Results outside 0 to 100 are clamped
        // by the timer.
        timer->setPercentage(from_ + (to_ - from_) * progress);
    }
}

ProgressFromTo* ProgressFromTo::clone() const {
    return create(duration_, from_, to_);
}

ProgressFromTo* ProgressFromTo::reverse() const {
    // Swapping the ends is enough because both are stored.
    return create(duration_, to_, from_);
}

}  // namespace engine
