#pragma once

#include <boost/shared_ptr.hpp>
#include <string>

namespace sfs {

// Levels of the client's own log. A log listener registered at a level receives the
// messages of that level and above; DEBUG messages exist only on a client built with
// debug on.
enum class LogLevel {
    DEBUG = 100,
    INFO = 200,
    WARN = 300,
    ERROR = 400,
};

// The event type log listeners receive for a level ("logDebug", "logInfo", ...).
boost::shared_ptr<std::string> LogEventType(LogLevel level);

}  // namespace sfs
