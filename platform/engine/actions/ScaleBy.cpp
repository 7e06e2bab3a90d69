/*
 * Scales a node relative to its size at the start by turning factors into the end scales that the
 * inherited update() moves towards.
 */
#include "engine/actions/ScaleBy.h"

#include <new>

namespace engine {

ScaleBy* ScaleBy::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    return initAndAutorelease(new (std::nothrow) ScaleBy(), duration, scaleX, scaleY);
}

bool ScaleBy::init(float duration, float factorX, float factorY) {
    factorX_ = factorX;
    factorY_ = factorY;
    // These end scales only hold until startWithTarget() replaces them.
    return ScaleTo::init(duration, factorX, factorY);
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // The base call must come first, as it reads the start scale: 2 with factor 3 ends at 6.
    endScaleX_ = startScaleX_ * factorX_;
    endScaleY_ = startScaleY_ * factorY_;
}

ScaleBy* ScaleBy::clone() const {
    return create(duration_, factorX_, factorY_);
}

ScaleBy* ScaleBy::reverse() const {
    if (factorX_ == 0.f || factorY_ == 0.f) {
        ActionInterval::reverse();  // a scale by 0 cannot be undone
        return nullptr;
    }
    return create(duration_, 1.f / factorX_, 1.f / factorY_);
}

}  // namespace engine
