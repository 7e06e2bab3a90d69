/*
 * Forwards start, stop and curved progress to a retained inner action, whose duration the ease
 * adopts.
 */
#include "engine/actions/ActionEase.h"

namespace engine {

bool ActionEase::init(ActionInterval* action) {
    if (!action) return false;
    inner_ = action;
    inner_->retain();
    return initWithDuration(action->getDuration());
}

ActionEase::~ActionEase() {
    safeRelease(inner_);
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    // The inner action has no target if it was never started or has already stopped, so it is not
    // stopped twice.
    if (inner_->getTarget()) inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float progress) {
    inner_->update(ease(progress));
}

}  // namespace engine
