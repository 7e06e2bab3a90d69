#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Runs an action `times` times in a row.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned int times);

    bool init(FiniteTimeAction* action, unsigned int times);
    ~Repeat() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;
    bool isDone() const override;
    Repeat* clone() const override;
    Repeat* reverse() const override;

    FiniteTimeAction* getInnerAction() const { return inner_; }

private:
    // Finishes the current run and starts the next one.
    void nextRun();

    FiniteTimeAction* inner_ = nullptr;
    unsigned int times_ = 0;
    unsigned int completed_ = 0;
    bool innerRunning_ = false;
};

}  // namespace engine
