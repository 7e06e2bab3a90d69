/*
 * Creates autoreleased keyboard listeners, which live on once registered or retained; create gives
 * null when allocation fails.
 */
#include "engine/input/EventListenerKeyboard.h"

#include <new>

namespace engine {

EventListenerKeyboard::EventListenerKeyboard() : EventListener(Type::KEYBOARD, "__keyboard") {}

EventListenerKeyboard* EventListenerKeyboard::create() {
    auto* listener = new (std::nothrow) EventListenerKeyboard();
    if (listener) listener->autorelease();
    return listener;
}

}  // namespace engine
