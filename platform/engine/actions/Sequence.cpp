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
    actions_.reserve(actions.size());
    ends_.reserve(actions.size());
    double total = 0.0;
    for (FiniteTimeAction* action : actions) {
        if (!action) continue;
        actions_.pushBack(action);
        total += action->getDuration();
        ends_.push_back(total);
    }
    return initWithDuration(static_cast<float>(total));
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    setCurrent(-1);
    currentDone_ = false;
}

void Sequence::setCurrent(int index) {
    current_ = index;
    currentAction_ = index >= 0 ? actions_.at(static_cast<size_t>(index)) : nullptr;
}

void Sequence::stop() {
    if (current_ >= 0) {
        FiniteTimeAction* action = actions_.at(static_cast<size_t>(current_));
        if (action->getTarget()) action->stop();
    }
    ActionInterval::stop();
}

void Sequence::update(float progress) {
    if (!target_ || actions_.empty()) return;
    const double time = static_cast<double>(progress) * duration_;
    const size_t count = actions_.size();

    // The action that owns this moment: the first that has not ended by now.
    // Time mostly moves forward inside the current action, so look there first.
    auto owns = [this, time](size_t i) {
        return time + kTimeTolerance < ends_[i] &&
               (i == 0 || time + kTimeTolerance >= ends_[i - 1]);
    };
    size_t index = count - 1;
    if (current_ >= 0 && owns(static_cast<size_t>(current_))) {
        index = static_cast<size_t>(current_);
    } else {
        for (size_t i = 0; i < count; ++i) {
            if (time + kTimeTolerance < ends_[i]) {
                index = i;
                break;
            }
        }
    }

    if (current_ < static_cast<int>(index)) {
        // Finish the current action, then run through the ones passed over.
        if (current_ >= 0) {
            FiniteTimeAction* action = actions_.at(static_cast<size_t>(current_));
            if (!currentDone_) action->update(1.f);
            if (!target_) return;
            action->stop();
        }
        for (size_t i = static_cast<size_t>(current_ + 1); i < index; ++i) {
            FiniteTimeAction* action = actions_.at(i);
            setCurrent(static_cast<int>(i));
            action->startWithTarget(target_);
            action->update(1.f);
            if (!target_) return;
            action->stop();
        }
        setCurrent(static_cast<int>(index));
        currentDone_ = false;
        actions_.at(index)->startWithTarget(target_);
    } else if (current_ > static_cast<int>(index)) {
        // An ease went back in time: restart the earlier action.
        FiniteTimeAction* action = actions_.at(static_cast<size_t>(current_));
        if (action->getTarget()) action->stop();
        setCurrent(static_cast<int>(index));
        currentDone_ = false;
        actions_.at(index)->startWithTarget(target_);
    }

    FiniteTimeAction* action = currentAction_;
    const double duration = ends_[index] - startOf(index);
    if (duration <= 0.0) {
        // An instant runs once.
        if (currentDone_) return;
        currentDone_ = true;
        action->update(1.f);
        return;
    }
    float local = static_cast<float>((time - startOf(index)) / duration);
    if (progress >= 0.f && progress <= 1.f) local = std::min(std::max(local, 0.f), 1.f);
    action->update(local);
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* action : actions_) copies.push_back(action->clone());
    return create(copies);
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (size_t i = actions_.size(); i-- > 0;) {
        FiniteTimeAction* action = actions_.at(i)->reverse();
        if (!action) return nullptr;
        reversed.push_back(action);
    }
    return create(reversed);
}

}  // namespace engine
