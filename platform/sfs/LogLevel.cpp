/*
 * Maps a log level to the event type its listeners receive, as a newly allocated string; a value
 * outside the four levels, possible through a cast, gives plain "log".
 */
#include "sfs/LogLevel.h"

#include <boost/make_shared.hpp>

namespace sfs {

boost::shared_ptr<std::string> LogEventType(LogLevel level) {
    switch (level) {
        case LogLevel::DEBUG:
            return boost::make_shared<std::string>("logDebug");
        case LogLevel::INFO:
            return boost::make_shared<std::string>("logInfo");
        case LogLevel::WARN:
            return boost::make_shared<std::string>("logWarn");
        case LogLevel::ERROR:
            return boost::make_shared<std::string>("logError");
    }
    return boost::make_shared<std::string>("log");
}

}  // namespace sfs
