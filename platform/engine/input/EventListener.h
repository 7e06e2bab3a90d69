#pragma once

#include <string>

#include "engine/base/Ref.h"

namespace engine {

class Node;

// The base of every listener. A listener is registered with one dispatcher
// at a time, either on a node (scene-graph priority) or at a fixed priority.
class EventListener : public Ref {
public:
    enum class Type { TOUCH_ONE_BY_ONE, KEYBOARD, CUSTOM };

    Type getType() const { return type_; }
    // Custom listeners are found by their event name; the others by type.
    const std::string& getListenerId() const { return listenerId_; }

    // A disabled listener is skipped.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // Whether the listener has what it needs to be called.
    virtual bool checkAvailable() const = 0;

    // Set by the dispatcher.
    bool isRegistered() const { return registered_; }
    bool isPaused() const { return paused_; }
    Node* getSceneGraphNode() const { return node_; }
    int getFixedPriority() const { return fixedPriority_; }

protected:
    EventListener(Type type, const std::string& listenerId)
        : type_(type), listenerId_(listenerId) {}

private:
    friend class EventDispatcher;

    Type type_;
    std::string listenerId_;
    bool enabled_ = true;
    bool registered_ = false;
    bool paused_ = false;
    Node* node_ = nullptr;
    int fixedPriority_ = 0;
};

}  // namespace engine
