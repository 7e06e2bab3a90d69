/*
 * Builds custom listeners, whose event name becomes the listener id that the dispatcher matches,
 * and forwards events to their callback.
 */
#include "engine/input/EventListenerCustom.h"

#include <new>

namespace engine {

EventListenerCustom::EventListenerCustom(const std::string& eventName,
                                         const std::function<void(EventCustom*)>& callback)
    : EventListener(Type::CUSTOM, eventName), callback_(callback) {}

EventListenerCustom* EventListenerCustom::create(
    const std::string& eventName, const std::function<void(EventCustom*)>& callback) {
    auto* listener = new (std::nothrow) EventListenerCustom(eventName, callback);
    // The caller gets no reference of its own: registering or retaining the listener keeps it
    // alive.
    if (listener) listener->autorelease();
    return listener;
}

void EventListenerCustom::invoke(EventCustom* event) {
    if (callback_) callback_(event);
}

}  // namespace engine
