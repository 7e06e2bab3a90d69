#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace engine {

// An action spread over its duration. Every step adds the frame's dt to the
// elapsed time, the first step included, and calls update with the elapsed
// fraction; the action is done once the elapsed time reaches the duration.
// Frames carry float dt, so the elapsed time is allowed to fall short of the
// duration by a microsecond.
//
// Subclasses (the widgets' progress-to action, for one) override
// startWithTarget to read the target's starting state, update(progress) to
// apply it, and clone (and reverse where natural). Their create() constructs,
// calls initWithDuration (plus their own fields) and autoreleases.
class ActionInterval : public FiniteTimeAction {
public:
    static constexpr double kTimeTolerance = 1e-6;

    bool initWithDuration(float duration);

    double getElapsed() const { return elapsed_; }
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;

    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override;

protected:
    ActionInterval() = default;

    double elapsed_ = 0.0;
};

}  // namespace engine
