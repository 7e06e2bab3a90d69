#pragma once

#include <chrono>
#include <thread>

#include "engine/base/MainThreadQueue.h"

// Runs the main-thread queue, as the director's frames would, until `done`
// holds or the bound runs out (a real socket or thread is being waited for).
template <class Done>
bool drainUntil(Done done, std::chrono::seconds bound = std::chrono::seconds(60)) {
    auto deadline = std::chrono::steady_clock::now() + bound;
    for (;;) {
        engine::MainThreadQueue::instance().drain();
        if (done()) return true;
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::yield();
    }
}

// Waits, without running the queue, until `done` holds or the bound runs out.
template <class Done>
bool waitUntil(Done done, std::chrono::seconds bound = std::chrono::seconds(60)) {
    auto deadline = std::chrono::steady_clock::now() + bound;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::yield();
    }
    return true;
}
