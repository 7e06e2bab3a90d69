/*
 * Computes eased progress from linear progress with closed formulas that keep no state. The in-out
 * curves double t and join two halves at the middle, and the back and elastic curves leave 0..1 on
 * the way, so whatever applies the result must cope with that.
 */
#include "engine/actions/EaseCurves.h"

#include <cmath>

namespace engine {
namespace easing {
namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kBackOvershoot = 1.70158f;

}  // namespace

float apply(EaseCurve curve, float t) {
    switch (curve) {
        case EaseCurve::QUADRATIC_IN:
            return t * t;
        case EaseCurve::QUADRATIC_OUT:
            return -t * (t - 2.f);
        case EaseCurve::QUADRATIC_IN_OUT:
            t *= 2.f;
            if (t < 1.f) return 0.5f * t * t;
            t -= 1.f;
            // For progress 0.75, t is 1.5 and then 0.5 here, giving -0.5 * (0.5 * -1.5 - 1) =
            // 0.875.
            return -0.5f * (t * (t - 2.f) - 1.f);
        case EaseCurve::QUARTIC_IN:
            return t * t * t * t;
        case EaseCurve::QUARTIC_OUT:
            t -= 1.f;
            return -(t * t * t * t - 1.f);
        case EaseCurve::QUARTIC_IN_OUT:
            t *= 2.f;
            if (t < 1.f) return 0.5f * t * t * t * t;
            t -= 2.f;
            return -0.5f * (t * t * t * t - 2.f);
        case EaseCurve::SINE_IN:
            return 1.f - std::cos(t * kPi / 2.f);
        case EaseCurve::SINE_OUT:
            return std::sin(t * kPi / 2.f);
        case EaseCurve::SINE_IN_OUT:
            return -0.5f * (std::cos(kPi * t) - 1.f);
        case EaseCurve::BACK_IN: {
            const float s = kBackOvershoot;
            // Negative until t passes s / (s + 1), about 0.63: the value first backs away from the
            // start.
            return t * t * ((s + 1.f) * t - s);
        }
        case EaseCurve::BACK_OUT: {
            const float s = kBackOvershoot;
            t -= 1.f;
            return t * t * ((s + 1.f) * t + s) + 1.f;
        }
        case EaseCurve::BACK_IN_OUT: {
            const float s = kBackOvershoot * 1.525f;
            t *= 2.f;
            if (t < 1.f) return (t * t * ((s + 1.f) * t - s)) / 2.f;
            t -= 2.f;
            return (t * t * ((s + 1.f) * t + s)) / 2.f + 1.f;
        }
    }
    return t;
}

float elasticOut(float t, float period) {
    // The formula only comes near 1 at the end, so both ends are returned exactly.
    if (t <= 0.f || t >= 1.f) return t;
    // A quarter period of shift starts the sine at -1, which makes the curve leave from 0.
    const float s = period / 4.f;
    return std::pow(2.f, -10.f * t) * std::sin((t - s) * 2.f * kPi / period) + 1.f;
}

}  // namespace easing
}  // namespace engine
