#pragma once

#include <chrono>

namespace sfs {

// A token bucket: `burst` requests at once, refilled at `perSecond`. The time is passed
// in, so the bucket itself keeps no clock.
class RequestBudget {
public:
    using Clock = std::chrono::steady_clock;

    // A rate of 0 or less: every request is allowed.
    RequestBudget(double perSecond, double burst, Clock::time_point now);

    // Spends one request; false when the budget is overdrawn.
    bool Spend(Clock::time_point now);

private:
    const double perSecond_;
    const double burst_;
    double tokens_;
    Clock::time_point last_;
};

}  // namespace sfs
