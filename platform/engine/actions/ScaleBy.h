#pragma once

#include "engine/actions/ScaleTo.h"

namespace engine {

// Multiplies the target's scale (as it was when the action started) by the
// given factors.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float scale);
    static ScaleBy* create(float duration, float scaleX, float scaleY);

    bool init(float duration, float factorX, float factorY);

    void startWithTarget(Node* target) override;
    ScaleBy* clone() const override;
    ScaleBy* reverse() const override;

private:
    float factorX_ = 1.f;
    float factorY_ = 1.f;
};

}  // namespace engine
