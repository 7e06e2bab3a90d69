#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Runs an inner action with its progress passed through a curve. The inner
// action is started, updated and stopped by the ease.
class ActionEase : public ActionInterval {
public:
    bool init(ActionInterval* action);
    ~ActionEase() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;

    virtual float ease(float progress) const = 0;

    ActionInterval* getInnerAction() const { return inner_; }

    ActionEase* clone() const override = 0;
    ActionEase* reverse() const override = 0;

protected:
    ActionEase() = default;

    ActionInterval* inner_ = nullptr;
};

}  // namespace engine
