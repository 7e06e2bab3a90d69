/*
 * Carries one phase of touch input, a code together with the touches it concerns, from a sender to
 * whoever handles the event; the list is copied in, but the touches in it stay the sender's.
 */
#pragma once

#include <vector>

#include "engine/input/Event.h"
#include "engine/input/Touch.h"

namespace engine {

class EventTouch : public Event {
public:
    enum class EventCode { BEGAN, MOVED, ENDED, CANCELLED };

    EventTouch() : Event(Type::TOUCH) {}

    EventCode getEventCode() const { return eventCode_; }
    void setEventCode(EventCode code) { eventCode_ = code; }
    // Not retained: the sender keeps the touches alive while dispatching.
    const std::vector<Touch*>& getTouches() const { return touches_; }
    void setTouches(const std::vector<Touch*>& touches) { touches_ = touches; }

private:
    EventCode eventCode_ = EventCode::BEGAN;
    std::vector<Touch*> touches_;
};

}  // namespace engine
