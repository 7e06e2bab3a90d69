#pragma once

#include <string>
#include <vector>

namespace android {

enum class LogPriority { Verbose, Debug, Info, Warn, Error, Fatal };

// Writes one printf-formatted line to the Android log under `tag`.
void log(LogPriority priority, const char* tag, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// The Android log as this side keeps it: lines in memory, in the order
// written, from any thread, so tests and the runner can read what the
// device's log would show.
class AndroidLog {
public:
    struct Line {
        LogPriority priority;
        std::string tag;
        std::string text;

        bool operator==(const Line& other) const {
            return priority == other.priority && tag == other.tag && text == other.text;
        }
    };

    static void write(LogPriority priority, const std::string& tag, const std::string& text);
    static std::vector<Line> lines();
    static void clear();
};

}  // namespace android
