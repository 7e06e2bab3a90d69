/*
 * Declares a relative turn that can be copied and reversed, since it depends on no fixed end
 * angle.
 */
#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Turns the target by `degrees` (clockwise).
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);

    bool init(float duration, float degrees);

    void startWithTarget(Node* target) override;
    void update(float progress) override;
    RotateBy* clone() const override;
    RotateBy* reverse() const override;

private:
    float deltaAngle_ = 0.f;
    // Read from the target at every start.
    float startAngle_ = 0.f;
};

}  // namespace engine
