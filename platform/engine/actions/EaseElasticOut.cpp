/*
 * Wraps an inner interval action and bends its progress with the elastic curve, using a period
 * fixed at init.
 */
#include "engine/actions/EaseElasticOut.h"

#include <new>

#include "engine/actions/EaseCurves.h"
#include "engine/base/CreateFunc.h"

namespace engine {

EaseElasticOut* EaseElasticOut::create(ActionInterval* action, float period) {
    return initAndAutorelease(new (std::nothrow) EaseElasticOut(), action, period);
}

bool EaseElasticOut::init(ActionInterval* action, float period) {
    // The curve divides by the period, so zero is refused here.
    if (period <= 0.f) return false;
    period_ = period;
    return ActionEase::init(action);
}

float EaseElasticOut::ease(float progress) const {
    return easing::elasticOut(progress, period_);
}

EaseElasticOut* EaseElasticOut::clone() const {
    // The inner action is cloned too, so both eases can run independently.
    return inner_ ? create(inner_->clone(), period_) : nullptr;
}

}  // namespace engine
