#pragma once

#include <new>

#include "engine/actions/ActionEase.h"
#include "engine/actions/EaseCurves.h"
#include "engine/base/CreateFunc.h"

namespace engine {

// An ease by one of the fixed curves. The named eases below are its forms.
template <EaseCurve Curve>
class EaseAction : public ActionEase {
public:
    static EaseAction* create(ActionInterval* action) {
        return initAndAutorelease(new (std::nothrow) EaseAction(), action);
    }

    float ease(float progress) const override { return easing::apply(Curve, progress); }

    EaseAction* clone() const override { return inner_ ? create(inner_->clone()) : nullptr; }
    // The reversed inner action under the reversed curve, or nullptr when the
    // inner action has no reverse.
    ActionEase* reverse() const override {
        ActionInterval* innerReverse = inner_ ? inner_->reverse() : nullptr;
        if (!innerReverse) return nullptr;
        return EaseAction<easing::reversed(Curve)>::create(innerReverse);
    }

private:
    EaseAction() = default;
};

using EaseQuadraticActionIn = EaseAction<EaseCurve::QUADRATIC_IN>;
using EaseQuadraticActionOut = EaseAction<EaseCurve::QUADRATIC_OUT>;
using EaseQuadraticActionInOut = EaseAction<EaseCurve::QUADRATIC_IN_OUT>;
using EaseQuarticActionIn = EaseAction<EaseCurve::QUARTIC_IN>;
using EaseQuarticActionOut = EaseAction<EaseCurve::QUARTIC_OUT>;
using EaseQuarticActionInOut = EaseAction<EaseCurve::QUARTIC_IN_OUT>;
using EaseSineIn = EaseAction<EaseCurve::SINE_IN>;
using EaseSineOut = EaseAction<EaseCurve::SINE_OUT>;
using EaseSineInOut = EaseAction<EaseCurve::SINE_IN_OUT>;
using EaseBackIn = EaseAction<EaseCurve::BACK_IN>;
using EaseBackOut = EaseAction<EaseCurve::BACK_OUT>;
using EaseBackInOut = EaseAction<EaseCurve::BACK_IN_OUT>;

}  // namespace engine
