/*
 * Plays a list of actions on one shared timeline. init() gives each action its end time, and
 * update() turns progress into a time, finds the action that owns it, finishes or runs through
 * those before it, and passes on the local progress. The current index, action and span change
 * together through setCurrent(), while currentDone_ is reset separately whenever an action is
 * started.
 */
#include "engine/actions/Sequence.h"

#include <algorithm>
#include <new>

namespace engine {

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return initAndAutorelease(new (std::nothrow) Sequence(), actions);
}

Sequence* Sequence::create(const RefVector<FiniteTimeAction>& actions) {
    return create(actions.data());
}

Sequence* Sequence::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    return create(std::vector<FiniteTimeAction*>{first, second});
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    steps_.reserve(actions.size());
    double total = 0.0;
    for (FiniteTimeAction* action : actions) {
        // Null entries are skipped, so steps_ can be shorter than the list given.
        if (!action) continue;
        action->retain();
        // Durations of 1, 0 and 2 give ends of 1, 1 and 3; an instant shares its end with the
        // action before it.
        total += action->getDuration();
        steps_.push_back(Step{action, total});
    }
    return initWithDuration(static_cast<float>(total));
}

Sequence::~Sequence() {
    for (const Step& step : steps_) step.action->release();
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Nothing is started here: -1 makes the first update() start the action that is due.
    setCurrent(-1);
    currentDone_ = false;
}

// Only moves the cached fields; stopping the old action and starting the new one is left to the
// caller.
void Sequence::setCurrent(int index) {
    current_ = index;
    if (index < 0) {
        currentAction_ = nullptr;
        currentStart_ = currentEnd_ = 0.0;
        return;
    }
    const size_t i = static_cast<size_t>(index);
    currentAction_ = steps_[i].action;
    currentStart_ = startOf(i);
    currentEnd_ = steps_[i].end;
}

void Sequence::stop() {
    if (currentAction_ && currentAction_->getTarget()) currentAction_->stop();
    ActionInterval::stop();
}

void Sequence::update(float progress) {
    if (!target_ || steps_.empty()) return;
    const double time = static_cast<double>(progress) * duration_;
    const size_t count = steps_.size();

    // The action that owns this moment: the first that has not ended by now.
    // Time mostly moves forward inside the current action, so look there first.
    size_t index = count - 1;
    // The first action has no lower bound, so a time below 0 stays with it. The tolerance hands
    // over slightly early, so a rounding error cannot hold back the next action.
    if (current_ >= 0 && time + kTimeTolerance < currentEnd_ &&
        (current_ == 0 || time + kTimeTolerance >= currentStart_)) {
        index = static_cast<size_t>(current_);
    } else {
        for (size_t i = 0; i < count; ++i) {
            if (time + kTimeTolerance < steps_[i].end) {
                index = i;
                break;
            }
        }
    }

    if (current_ < static_cast<int>(index)) {
        // Finish the current action, then run through the ones passed over.
        if (current_ >= 0) {
            FiniteTimeAction* action = currentAction_;
            // An instant that has already run must not run again here.
            if (!currentDone_) action->update(1.f);
            // The update may have stopped the whole sequence, in which case nothing later may
            // start.
            if (!target_) return;
            action->stop();
        }
        // With ends of 1, 1 and 3, a step from 0.5 to 1.5 goes from index 0 to 2, and the instant
        // at index 1 runs here in full.
        for (size_t i = static_cast<size_t>(current_ + 1); i < index; ++i) {
            setCurrent(static_cast<int>(i));
            FiniteTimeAction* action = currentAction_;
            action->startWithTarget(target_);
            action->update(1.f);
            if (!target_) return;
            action->stop();
        }
        setCurrent(static_cast<int>(index));
        currentDone_ = false;
        currentAction_->startWithTarget(target_);
    } else if (current_ > static_cast<int>(index)) {
        // An ease went back in time: restart the earlier action.
        if (currentAction_->getTarget()) currentAction_->stop();
        setCurrent(static_cast<int>(index));
        currentDone_ = false;
        currentAction_->startWithTarget(target_);
    }

    FiniteTimeAction* action = currentAction_;
    const double duration = currentEnd_ - currentStart_;
    // This is reached by an instant that is last in the list, since update() can land on it again
    // and again.
    if (duration <= 0.0) {
        // An instant runs once.
        if (currentDone_) return;
        currentDone_ = true;
        action->update(1.f);
        return;
    }
    float local = static_cast<float>((time - currentStart_) / duration);
    // The tolerance can select an action just before its start, giving a slightly negative value.
    // Progress outside 0 to 1 is left unclamped so that an overshoot reaches the action.
    if (progress >= 0.f && progress <= 1.f) local = std::min(std::max(local, 0.f), 1.f);
    action->update(local);
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (const Step& step : steps_) copies.push_back(step.action->clone());
    return create(copies);
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (size_t i = steps_.size(); i-- > 0;) {
        FiniteTimeAction* action = steps_[i].action->reverse();
        // One action without a reverse means the whole sequence has none.
        if (!action) return nullptr;
        reversed.push_back(action);
    }
    return create(reversed);
}

}  // namespace engine
