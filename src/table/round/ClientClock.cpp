/*
 * Gives the table its calendar time, from the system clock or from a source put in its place.
 */
#include "table/round/ClientClock.h"

#include <chrono>

namespace {

std::function<double()>& source() {
    static std::function<double()> current;
    return current;
}

}  // namespace

namespace ClientClock {

double nowMs() {
    if (source()) return source()();
    // Fractions are cut off: 12.9 seconds read as 12000.
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
        std::chrono::system_clock::now().time_since_epoch());
    return static_cast<double>(seconds.count()) * 1000.0;
}

void setSource(std::function<double()> clock) { source() = std::move(clock); }

}  // namespace ClientClock
