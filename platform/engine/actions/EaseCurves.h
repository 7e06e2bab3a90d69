#pragma once

namespace engine {

// Easing curves: each maps progress 0..1 to eased progress, 0 to 0 and 1 to 1.
enum class EaseCurve {
    QUADRATIC_IN,
    QUADRATIC_OUT,
    QUADRATIC_IN_OUT,
    QUARTIC_IN,
    QUARTIC_OUT,
    QUARTIC_IN_OUT,
    SINE_IN,
    SINE_OUT,
    SINE_IN_OUT,
    BACK_IN,
    BACK_OUT,
    BACK_IN_OUT,
};

namespace easing {

float apply(EaseCurve curve, float t);

// The curve that plays this one backwards in time (in and out swap; the
// in-out curves are their own reverse).
constexpr EaseCurve reversed(EaseCurve curve) {
    switch (curve) {
        case EaseCurve::QUADRATIC_IN:
            return EaseCurve::QUADRATIC_OUT;
        case EaseCurve::QUADRATIC_OUT:
            return EaseCurve::QUADRATIC_IN;
        case EaseCurve::QUARTIC_IN:
            return EaseCurve::QUARTIC_OUT;
        case EaseCurve::QUARTIC_OUT:
            return EaseCurve::QUARTIC_IN;
        case EaseCurve::SINE_IN:
            return EaseCurve::SINE_OUT;
        case EaseCurve::SINE_OUT:
            return EaseCurve::SINE_IN;
        case EaseCurve::BACK_IN:
            return EaseCurve::BACK_OUT;
        case EaseCurve::BACK_OUT:
            return EaseCurve::BACK_IN;
        default:
            return curve;
    }
}

// Springs past the end and settles; `period` is the length of one swing.
float elasticOut(float t, float period);

}  // namespace easing
}  // namespace engine
