/*
 * Runs a group of actions side by side on one target. The group's duration is that of the longest
 * action, and update() converts group progress to a time and then to each action's own progress.
 * finished_ runs parallel to actions_ and keeps actions that have ended from being updated again.
 */
#include "engine/actions/Spawn.h"

#include <algorithm>
#include <new>

namespace engine {

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    return initAndAutorelease(new (std::nothrow) Spawn(), actions);
}

Spawn* Spawn::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    return create(std::vector<FiniteTimeAction*>{first, second});
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    float longest = 0.f;
    actions_.reserve(actions.size());
    for (FiniteTimeAction* action : actions) {
        // Null entries are left out, so finished_ is sized from actions_ and not from the
        // argument.
        if (!action) continue;
        actions_.pushBack(action);
        longest = std::max(longest, action->getDuration());
    }
    finished_.assign(actions_.size(), false);
    return initWithDuration(longest);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    finished_.assign(actions_.size(), false);
    for (FiniteTimeAction* action : actions_) action->startWithTarget(target);
}

void Spawn::stop() {
    for (FiniteTimeAction* action : actions_) {
        if (action->getTarget()) action->stop();
    }
    ActionInterval::stop();
}

void Spawn::update(float progress) {
    const double time = static_cast<double>(progress) * duration_;
    for (size_t i = 0; i < actions_.size(); ++i) {
        // Tested for each action because an earlier one may have stopped the group during its
        // update.
        if (!target_) return;
        FiniteTimeAction* action = actions_.at(i);
        float duration = action->getDuration();
        float local = 1.f;
        if (duration > 0.f) {
            // In a group lasting 4, progress 0.5 is time 2: an action of 1 gets 1, and an action
            // of 4 gets 0.5. An instant keeps the 1 set above and runs on the first update.
            local = time + kTimeTolerance >= duration ? 1.f : static_cast<float>(time / duration);
            if (progress >= 0.f && progress <= 1.f) local = std::max(local, 0.f);
        }
        // Each action ends once; after that it holds its end state.
        if (finished_[i] && local >= 1.f) continue;
        // If time goes back, local drops below 1 and clears the flag, so the action can end a
        // second time.
        finished_[i] = local >= 1.f;
        action->update(local);
    }
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* action : actions_) copies.push_back(action->clone());
    return create(copies);
}

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (FiniteTimeAction* action : actions_) {
        FiniteTimeAction* r = action->reverse();
        if (!r) return nullptr;
        reversed.push_back(r);
    }
    return create(reversed);
}

}  // namespace engine
