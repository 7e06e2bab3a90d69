#pragma once

#include <string>

#include "engine/scene/Node.h"

// One line of the room's chat: who said it and what, and whether it was the user.
class ChatMessage : public engine::Node {
public:
    ENGINE_CREATE_FUNC(ChatMessage)
    bool init() override {
        sender.clear();
        text.clear();
        isMe = false;
        return true;
    }

    std::string sender;
    std::string text;
    bool isMe = false;

protected:
    ChatMessage() = default;
};
