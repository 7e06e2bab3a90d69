/*
 * Carries one key press or release; both values are fixed at construction, and the dispatcher uses
 * isPressed to choose the handler that receives the key code.
 */
#pragma once

#include "engine/input/Event.h"

namespace engine {

class EventKeyboard : public Event {
public:
    enum class KeyCode {
        KEY_NONE,
        KEY_BACK,
        KEY_ESCAPE,
        KEY_MENU,
        KEY_ENTER,
        KEY_BACKSPACE,
        KEY_SPACE,
    };

    EventKeyboard(KeyCode keyCode, bool isPressed)
        : Event(Type::KEYBOARD), keyCode_(keyCode), isPressed_(isPressed) {}

    KeyCode getKeyCode() const { return keyCode_; }
    bool isPressed() const { return isPressed_; }

private:
    KeyCode keyCode_;
    bool isPressed_;
};

}  // namespace engine
