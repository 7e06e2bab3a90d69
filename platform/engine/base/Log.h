#pragma once

#include <functional>
#include <string>

namespace engine {

// The engine's own log. Faults in assets, stored files and the like are
// reported here rather than thrown; tests capture the lines through a sink.
class Log {
public:
    using Sink = std::function<void(const std::string&)>;

    static void write(const std::string& line);
    // Writes `line` only the first time `key` is reported in this process
    // (or since the last reset), so a broken file is not reported every frame.
    static void once(const std::string& key, const std::string& line);

    // Replaces the sink (nullptr restores standard error) and forgets which
    // keys were already reported.
    static void setSink(Sink sink);
    static void resetOnce();
};

}  // namespace engine
