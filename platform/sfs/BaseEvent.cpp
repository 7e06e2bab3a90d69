/*
 * Pairs an event's type with its parameters and target, substituting an empty parameter set for a
 * null one.
 */
#include "sfs/BaseEvent.h"

namespace sfs {

BaseEvent::BaseEvent(boost::shared_ptr<std::string> type, boost::shared_ptr<EventParams> params,
                     boost::weak_ptr<SmartFox> target)
    : type_(std::move(type)),
      params_(params ? std::move(params) : boost::make_shared<EventParams>()),
      target_(std::move(target)) {}

}  // namespace sfs
