#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace engine {

// An action of no duration: its first step runs execute() and it is done.
// Subclasses override execute() (or update) and clone().
class ActionInstant : public FiniteTimeAction {
public:
    bool isDone() const override { return done_; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void update(float progress) override;

    // The instant's effect on the target.
    virtual void execute() {}

    ActionInstant* clone() const override = 0;
    // Instants undo nothing: the reverse is a copy.
    ActionInstant* reverse() const override;

protected:
    ActionInstant() = default;

    bool done_ = false;
};

}  // namespace engine
