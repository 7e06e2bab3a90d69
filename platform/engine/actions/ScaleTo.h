/*
 * Declares an absolute scale action whose start and end values are open to subclasses, which can
 * then reuse update().
 */
#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Scales the target to the given factors.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);

    bool init(float duration, float scaleX, float scaleY);

    void startWithTarget(Node* target) override;
    void update(float progress) override;
    ScaleTo* clone() const override;
    ScaleTo* reverse() const override;

protected:
    // Set by init(), though a subclass may replace them at each start, as ScaleBy does.
    float endScaleX_ = 1.f;
    float endScaleY_ = 1.f;
    float startScaleX_ = 1.f;
    float startScaleY_ = 1.f;
};

}  // namespace engine
