/*
 * Sends log lines to a replaceable sink, or to standard error when none is set. One mutex guards
 * both the sink and the keys already reported.
 */
#include "engine/base/Log.h"

#include <cstdio>
#include <mutex>
#include <set>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    Log::Sink sink;
    std::set<std::string> reported;
};

LogState& state() {
    static LogState* s = new LogState();  // never destroyed: usable during exit
    return *s;
}

}  // namespace

void Log::write(const std::string& line) {
    auto& s = state();
    Sink sink;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        sink = s.sink;
    }
    // Called on a copy, outside the lock, so a sink may itself log or replace the sink without
    // deadlocking.
    if (sink) {
        sink(line);
    } else {
        std::fprintf(stderr, "[engine] %s\n", line.c_str());
    }
}

void Log::once(const std::string& key, const std::string& line) {
    auto& s = state();
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (!s.reported.insert(key).second) return;
    }
    // The lock has ended by here, as write takes the same mutex.
    write(line);
}

void Log::setSink(Sink sink) {
    auto& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.sink = std::move(sink);
    s.reported.clear();
}

void Log::resetOnce() {
    auto& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.reported.clear();
}

}  // namespace engine
