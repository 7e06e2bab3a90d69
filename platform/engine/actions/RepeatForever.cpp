/*
 * Keeps one inner action going by restarting it on the same target whenever a run finishes.
 * Control comes through step(), which passes frame time straight to the inner action, so the zero
 * duration set in init() plays no part in the timing.
 */
#include "engine/actions/RepeatForever.h"

#include <new>

namespace engine {

RepeatForever* RepeatForever::create(ActionInterval* action) {
    return initAndAutorelease(new (std::nothrow) RepeatForever(), action);
}

bool RepeatForever::init(ActionInterval* action) {
    if (!action) return false;
    inner_ = action;
    inner_->retain();
    return initWithDuration(0.f);
}

RepeatForever::~RepeatForever() {
    safeRelease(inner_);
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    if (inner_->getTarget()) inner_->stop();
    ActionInterval::stop();
}

void RepeatForever::step(float dt) {
    if (!target_) return;
    inner_->step(dt);
    if (inner_->getDuration() <= 0.f) {
        // One run per frame.
        if (!target_) return;
        inner_->stop();
        inner_->startWithTarget(target_);
        return;
    }
    // With a duration of 1 and 1.25 elapsed, left is 0.25 and goes into the new run. target_ is
    // tested again on each pass because the inner step may have stopped this action.
    while (target_ && inner_->isDone()) {
        double left = inner_->getElapsed() - inner_->getDuration();
        inner_->stop();
        inner_->startWithTarget(target_);
        if (left <= kTimeTolerance) break;
        inner_->step(static_cast<float>(left));
    }
}

RepeatForever* RepeatForever::clone() const {
    return create(inner_->clone());
}

RepeatForever* RepeatForever::reverse() const {
    ActionInterval* reversed = inner_->reverse();
    return reversed ? create(reversed) : nullptr;
}

}  // namespace engine
