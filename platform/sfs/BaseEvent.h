#pragma once

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>
#include <string>

#include "sfs/EventParams.h"

namespace sfs {

class SmartFox;

// One event as a listener receives it: its type (one of the SFSEvent constants, or a
// log level's event type for log listeners) and its parameters.
class BaseEvent {
public:
    BaseEvent(boost::shared_ptr<std::string> type, boost::shared_ptr<EventParams> params,
              boost::weak_ptr<SmartFox> target);

    boost::shared_ptr<std::string> Type() const { return type_; }
    // Never null.
    boost::shared_ptr<EventParams> Params() const { return params_; }
    // The client that delivers the event; null when that client is not held by a
    // shared pointer or is gone. Held weakly so an event kept by a listener does not
    // keep a dropped client alive.
    boost::shared_ptr<SmartFox> Target() const { return target_.lock(); }

private:
    boost::shared_ptr<std::string> type_;
    boost::shared_ptr<EventParams> params_;
    boost::weak_ptr<SmartFox> target_;
};

}  // namespace sfs
