#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Turns the target to `degrees` (clockwise) the short way round.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);

    bool init(float duration, float degrees);

    void startWithTarget(Node* target) override;
    void update(float progress) override;
    RotateTo* clone() const override;
    RotateTo* reverse() const override;

private:
    float endAngle_ = 0.f;
    float startAngle_ = 0.f;
    float diffAngle_ = 0.f;
};

}  // namespace engine
