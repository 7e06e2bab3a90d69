#include "table/round/PhaseClock.h"

#include <cmath>
#include <limits>

int PhaseClock::secondsLeft(double nowMs) const {
    const double seconds = std::ceil(msLeft(nowMs) / 1000.0);
    // A start far off the clock (a stale or odd room variable) must not overflow the label.
    if (!(seconds > 0)) return 0;
    if (seconds >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(seconds);
}

void PhaseClock::advanceRing(float& ringElapsedSeconds, double nowMs, float dt) const {
    if (ringElapsedSeconds == kRingNotStarted) {
        ringElapsedSeconds = static_cast<float>((nowMs - startMs_) / 1000.0);
    }
    ringElapsedSeconds += dt;
}

float PhaseClock::ringFraction(float ringElapsedSeconds) const {
    return 1.f - ringElapsedSeconds * 1000.f / static_cast<float>(lengthMs_);
}
