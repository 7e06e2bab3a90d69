#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <thread>

#include "programs/StopSignals.h"

namespace {

// A signal sent to the process, here from another thread as Ctrl-C or kill would reach any of
// the simulator's threads, ends the wait instead of the process (which the test would not outlive).
TEST(StopSignalsTest, EitherSignalEndsTheWait) {
    for (int signal : {SIGINT, SIGTERM}) {
        sim::StopSignals stopSignals;
        std::thread sender([signal] { kill(getpid(), signal); });
        stopSignals.wait();
        sender.join();
    }
}

}  // namespace
