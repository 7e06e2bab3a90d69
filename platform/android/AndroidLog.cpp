/*
 * Turns printf-style calls into text and keeps the lines in one process-wide list. log() formats
 * its arguments and passes the result to AndroidLog::write(), which can also be called directly.
 * One mutex guards the list, and formatting is done before it is taken.
 */
#include "android/AndroidLog.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace android {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<AndroidLog::Line> lines;
};

LogState& state() {
    static LogState* s = new LogState();  // never destroyed: usable during exit
    return *s;
}

std::string format(const char* fmt, va_list args) {
    va_list copy;
    // Measuring uses up a va_list, so the first pass runs on a copy and the second on the
    // original.
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    if (length <= 0) return std::string();
    // The extra byte takes the terminating zero and is cut off below: "42" needs 3 bytes and ends
    // as 2.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    std::vsnprintf(&text[0], text.size(), fmt, args);
    text.resize(static_cast<size_t>(length));
    return text;
}

}  // namespace

void log(LogPriority priority, const char* tag, const char* fmt, ...) {
    std::string text;
    if (fmt != nullptr) {
        va_list args;
        va_start(args, fmt);
        text = format(fmt, args);
        va_end(args);
    }
    AndroidLog::write(priority, tag != nullptr ? tag : "", text);
}

void AndroidLog::write(LogPriority priority, const std::string& tag, const std::string& text) {
    auto& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.lines.push_back(Line{priority, tag, text});
}

std::vector<AndroidLog::Line> AndroidLog::lines() {
    auto& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Returns a copy, made under the lock, so the caller can walk it while others write.
    return s.lines;
}

void AndroidLog::clear() {
    auto& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.lines.clear();
}

}  // namespace android
