#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/TargetCounts.h"

namespace engine {

class Event;
class EventCustom;
class EventKeyboard;
class EventListener;
class EventListenerCustom;
class EventTouch;
class Node;

// Delivers touch, key and custom events to listeners, in this order: fixed
// priorities below 0 (lowest first), then scene-graph listeners with the
// topmost drawn node first (the reverse of drawing order: higher z and later
// siblings draw on top, a node draws above its children of negative z and
// below the others), then fixed priorities of 0 and above. Listeners of equal
// rank keep the order in which they were added.
//
// A scene-graph listener is called only while its node is in the running
// scene (it is paused otherwise); visibility is the listener's own business.
// Listeners may be added and removed during a dispatch: one added then is not
// called for the event being dispatched, one removed then is not called again.
// The dispatcher holds a reference on each registered listener.
class EventDispatcher {
public:
    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    ~EventDispatcher();

    // The listener follows the node's place in the scene graph. Refused (and
    // logged) when the listener is already registered or is incomplete.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    // A custom listener at fixed priority 1; returns it.
    EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                                const std::function<void(EventCustom*)>& callback);

    void removeEventListener(EventListener* listener);
    // The scene-graph listeners of `node` (and of its subtree when recursive).
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void removeCustomEventListeners(const std::string& eventName);
    void removeAllEventListeners();

    void pauseEventListenersForTarget(Node* node, bool recursive = false);
    void resumeEventListenersForTarget(Node* node, bool recursive = false);

    void dispatchEvent(Event* event);
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);

    // Registered listeners (removed ones excluded), for tests and diagnostics.
    size_t getListenerCount() const;
    bool hasEventListener(const EventListener* listener) const;

private:
    void addListener(EventListener* listener);
    std::vector<EventListener*> orderedListeners(const Event& event) const;
    void dispatchTouchEvent(EventTouch* event);
    void dispatchKeyboardEvent(EventKeyboard* event);
    void dispatchCustom(EventCustom* event);
    void sweep();
    // Whether any listener in the list, removed or not, follows `node`.
    bool hasListenersOf(const Node* node) const { return listenersOf_.has(node); }

    std::vector<EventListener*> listeners_;  // in order of addition
    TargetCounts listenersOf_;  // entries of listeners_ following each node
    int dispatchDepth_ = 0;
    bool needsSweep_ = false;
};

}  // namespace engine
