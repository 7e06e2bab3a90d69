/*
 * A listener that passes events of one name to a single callback, both given at creation.
 */
#pragma once

#include <functional>
#include <string>

#include "engine/input/EventListener.h"

namespace engine {

class EventCustom;

class EventListenerCustom : public EventListener {
public:
    static EventListenerCustom* create(const std::string& eventName,
                                       const std::function<void(EventCustom*)>& callback);

    // Without a callback the dispatcher refuses to register the listener.
    bool checkAvailable() const override { return static_cast<bool>(callback_); }

    void invoke(EventCustom* event);

private:
    EventListenerCustom(const std::string& eventName,
                        const std::function<void(EventCustom*)>& callback);

    std::function<void(EventCustom*)> callback_;
};

}  // namespace engine
