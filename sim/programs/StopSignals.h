#pragma once

#include <csignal>

namespace sim {

// How a simulator program is ended: Ctrl-C or SIGTERM. Made before any thread starts, so
// every thread inherits the blocked signals and only wait() takes them.
class StopSignals {
public:
    StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // Returns once one of them arrives.
    void wait();

private:
    sigset_t signals_;
};

}  // namespace sim
