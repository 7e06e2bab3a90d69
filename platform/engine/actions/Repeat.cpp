/*
 * Plays one retained inner action several times by splitting overall progress into finished runs
 * and a local progress within the current one. Finished runs go through nextRun, which ends the
 * inner action and starts it again while runs remain. innerRunning_ keeps stop from stopping an
 * inner action that is already stopped.
 */
#include "engine/actions/Repeat.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
    return initAndAutorelease(new (std::nothrow) Repeat(), action, times);
}

bool Repeat::init(FiniteTimeAction* action, unsigned int times) {
    if (!action) return false;
    inner_ = action;
    inner_->retain();
    times_ = times;
    return initWithDuration(static_cast<float>(static_cast<double>(action->getDuration()) * times));
}

Repeat::~Repeat() {
    safeRelease(inner_);
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    innerRunning_ = times_ > 0;
    if (innerRunning_) inner_->startWithTarget(target);
}

void Repeat::stop() {
    if (innerRunning_ && inner_->getTarget()) inner_->stop();
    innerRunning_ = false;
    ActionInterval::stop();
}

bool Repeat::isDone() const {
    // Zero times is done at once, without the inner action ever starting.
    return completed_ >= times_ || ActionInterval::isDone();
}

void Repeat::nextRun() {
    // Brings the run to its exact end even when a frame jumped past it. This may run a callback
    // that leaves the action without a target, hence the check after it.
    inner_->update(1.f);
    if (!target_) return;
    inner_->stop();
    innerRunning_ = false;
    ++completed_;
    if (completed_ < times_) {
        inner_->startWithTarget(target_);
        innerRunning_ = true;
    }
}

void Repeat::update(float progress) {
    if (!target_ || completed_ >= times_) return;
    const double innerDuration = inner_->getDuration();
    if (innerDuration <= 0.0) {
        // Runs of no duration all happen at the end.
        if (progress < 1.f) return;
        while (target_ && completed_ < times_) nextRun();
        return;
    }
    const double time = static_cast<double>(progress) * duration_;
    // With 3 runs of 0.5 s, time 1.2 gives 2 finished runs and a local progress of (1.2 - 1.0) /
    // 0.5 = 0.4. The tolerance counts a run that rounding left just short.
    const double runs = std::floor((time + kTimeTolerance) / innerDuration);
    const unsigned int reached =
        static_cast<unsigned int>(std::min(std::max(runs, 0.0), static_cast<double>(times_)));
    while (target_ && completed_ < reached) nextRun();
    if (!target_ || completed_ >= times_) return;
    float local = static_cast<float>((time - completed_ * innerDuration) / innerDuration);
    // An ease may step back into a finished run; completed_ does not go down, so local is held at
    // 0. Negative progress passes through unclamped.
    if (progress >= 0.f && progress <= 1.f) local = std::min(std::max(local, 0.f), 1.f);
    inner_->update(local);
}

Repeat* Repeat::clone() const {
    return create(inner_->clone(), times_);
}

Repeat* Repeat::reverse() const {
    // The order of runs does not matter as they are alike, so reversing the inner action is
    // enough.
    FiniteTimeAction* reversed = inner_->reverse();
    return reversed ? create(reversed, times_) : nullptr;
}

}  // namespace engine
