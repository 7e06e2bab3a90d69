/*
 * Blocks SIGINT and SIGTERM for the calling thread, then lets wait() take one synchronously,
 * without a handler.
 */
#include "StopSignals.h"

#include <pthread.h>

namespace sim {

StopSignals::StopSignals() {
    sigemptyset(&signals_);
    sigaddset(&signals_, SIGINT);
    sigaddset(&signals_, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals_, nullptr);
}

void StopSignals::wait() {
    int received = 0;
    sigwait(&signals_, &received);
}

}  // namespace sim
