/*
 * Refills a token count from the time passed between calls, then takes one whole token for each
 * request it allows.
 */
#include "sfs/tcp/RequestBudget.h"

#include <algorithm>

namespace sfs {

// A burst below 1 could never hold a whole token, so it counts as 1.
RequestBudget::RequestBudget(double perSecond, double burst, Clock::time_point now)
    : perSecond_(perSecond), burst_(std::max(1.0, burst)), tokens_(burst_), last_(now) {}

bool RequestBudget::Spend(Clock::time_point now) {
    if (perSecond_ <= 0) return true;
    if (now > last_) {
        const double seconds = std::chrono::duration<double>(now - last_).count();
        tokens_ = std::min(burst_, tokens_ + seconds * perSecond_);
        last_ = now;
    }
    if (tokens_ < 1.0) return false;
    tokens_ -= 1.0;
    return true;
}

}  // namespace sfs
