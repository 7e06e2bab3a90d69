#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Moves a progress timer's percentage from where it stands to a target over
// the duration. On a node that is not a progress timer it does nothing.
class ProgressTo : public ActionInterval {
public:
    static ProgressTo* create(float duration, float percent);

    bool init(float duration, float percent);

    void startWithTarget(Node* target) override;
    void update(float progress) override;
    ProgressTo* clone() const override;

protected:
    ProgressTo() = default;

private:
    float from_ = 0.f;
    float to_ = 0.f;
};

}  // namespace engine
