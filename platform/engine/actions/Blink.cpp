/*
 * Shows or hides the target by where progress falls within equal slices of the duration. The
 * visibility read at start is put back at full progress and again on stop, so removal midway
 * restores it too.
 */
#include "engine/actions/Blink.h"

#include <cmath>
#include <new>

#include "engine/scene/Node.h"

namespace engine {

Blink* Blink::create(float duration, int times) {
    return initAndAutorelease(new (std::nothrow) Blink(), duration, times);
}

bool Blink::init(float duration, int times) {
    // Keeps update from dividing by zero.
    if (times <= 0) return false;
    times_ = times;
    return initWithDuration(duration);
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    originalVisible_ = target->isVisible();
}

void Blink::stop() {
    if (target_) target_->setVisible(originalVisible_);
    ActionInterval::stop();
}

void Blink::update(float progress) {
    if (!target_) return;
    if (progress >= 1.f) {
        target_->setVisible(originalVisible_);
        return;
    }
    // Each blink is hidden for its first half and shown for its second.
    float slice = 1.f / static_cast<float>(times_);
    // With 2 times a slice is 0.5: progress 0.6 leaves 0.1, below 0.25, so hidden; 0.8 leaves 0.3,
    // so shown.
    float within = std::fmod(progress, slice);
    target_->setVisible(within > slice / 2.f);
}

Blink* Blink::clone() const {
    return create(duration_, times_);
}

Blink* Blink::reverse() const {
    return clone();
}

}  // namespace engine
