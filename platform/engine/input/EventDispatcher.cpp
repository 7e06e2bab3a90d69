/*
 * Keeps one list of retained listeners and, for each event, picks, sorts and calls those that
 * match. dispatchEvent chooses a route by event type, and each route walks a snapshot from
 * orderedListeners, so callbacks may change the list meanwhile. Removal only clears registered_
 * and requests a sweep, which unlinks and releases the marked listeners once dispatchDepth_ is
 * back to 0; until then the pointers in the snapshots stay valid.
 */
#include "engine/input/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/input/EventCustom.h"
#include "engine/input/EventKeyboard.h"
#include "engine/input/EventListenerCustom.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/EventTouch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// Numbers the nodes of the subtree in drawing order: a node draws after its
// children of negative z and before the others; siblings draw in child order.
void numberInDrawingOrder(Node* node, std::unordered_map<const Node*, int>& order) {
    // Counts on the children being sorted by z, since the first loop stops at the first one that
    // is not negative. With childless children of z -1, 0 and 2, the numbers are 0 for the first,
    // 1 for the node itself, then 2 and 3.
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children.at(i)->getLocalZOrder() < 0; ++i) {
        numberInDrawingOrder(children.at(i), order);
    }
    order[node] = static_cast<int>(order.size());
    for (; i < children.size(); ++i) numberInDrawingOrder(children.at(i), order);
}

bool listensTo(const EventListener& listener, const Event& event) {
    switch (event.getType()) {
        case Event::Type::TOUCH:
            return listener.getType() == EventListener::Type::TOUCH_ONE_BY_ONE;
        case Event::Type::KEYBOARD:
            return listener.getType() == EventListener::Type::KEYBOARD;
        case Event::Type::CUSTOM:
            // Custom listeners must also match by name; for touches and keys the type alone
            // decides.
            return listener.getType() == EventListener::Type::CUSTOM &&
                   listener.getListenerId() ==
                       static_cast<const EventCustom&>(event).getEventName();
    }
    return false;
}

// Asked right before each call, not when the snapshot is made, because an earlier callback may
// have removed, paused or disabled the listener.
bool callable(const EventListener& listener) {
    return listener.isRegistered() && !listener.isPaused() && listener.isEnabled();
}

}  // namespace

EventDispatcher::~EventDispatcher() {
    removeAllEventListeners();
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node) return;
    if (listener->registered_ || !listener->checkAvailable()) {
        Log::once(
            "listener-refused",
            "EventDispatcher: a listener already registered or without callbacks was refused");
        return;
    }
    listener->node_ = node;
    listener->fixedPriority_ = 0;
    // A listener added to a node that is not running yet stays silent until
    // resumeEventListenersForTarget reaches that node.
    listener->paused_ = !node->isRunning();
    addListener(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener,
                                                        int fixedPriority) {
    if (!listener) return;
    if (listener->registered_ || !listener->checkAvailable()) {
        Log::once(
            "listener-refused",
            "EventDispatcher: a listener already registered or without callbacks was refused");
        return;
    }
    listener->node_ = nullptr;
    listener->fixedPriority_ = fixedPriority;
    // Pausing and resuming go by node, so nothing could wake a fixed-priority listener that
    // started paused.
    listener->paused_ = false;
    addListener(listener);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(
    const std::string& eventName, const std::function<void(EventCustom*)>& callback) {
    EventListenerCustom* listener = EventListenerCustom::create(eventName, callback);
    // An empty callback is refused here; the listener is then returned unregistered.
    addEventListenerWithFixedPriority(listener, 1);
    return listener;
}

void EventDispatcher::addListener(EventListener* listener) {
    // Balanced by the release in sweep, as the count added below is by the drop there.
    listener->retain();
    listener->registered_ = true;
    listeners_.push_back(listener);
    if (listener->node_) listenersOf_.add(listener->node_);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->registered_) return;
    // registered_ does not say with which dispatcher, so the search keeps this one from
    // unregistering a listener held by another.
    if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) return;
    listener->registered_ = false;
    needsSweep_ = true;
    sweep();
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    if (!node) return;
    // The count spares a scan of the whole list for nodes without listeners, which matters when a
    // large subtree is walked.
    if (hasListenersOf(node)) {
        for (EventListener* listener : listeners_) {
            if (listener->registered_ && listener->node_ == node) {
                listener->registered_ = false;
                needsSweep_ = true;
            }
        }
    }
    if (recursive) {
        for (Node* child : node->getChildren()) removeEventListenersForTarget(child, true);
    }
    sweep();
}

// Matches by name whatever the priority, so listeners attached to nodes go as well.
void EventDispatcher::removeCustomEventListeners(const std::string& eventName) {
    for (EventListener* listener : listeners_) {
        if (listener->registered_ && listener->type_ == EventListener::Type::CUSTOM &&
            listener->listenerId_ == eventName) {
            listener->registered_ = false;
            needsSweep_ = true;
        }
    }
    sweep();
}

void EventDispatcher::removeAllEventListeners() {
    for (EventListener* listener : listeners_) listener->registered_ = false;
    // Tests the whole list, since entries marked earlier in a running dispatch may still be
    // waiting in it.
    needsSweep_ = !listeners_.empty();
    sweep();
}

// Takes effect even within a running dispatch, as callable reads paused_ before each call.
void EventDispatcher::pauseEventListenersForTarget(Node* node, bool recursive) {
    if (!node) return;
    if (hasListenersOf(node)) {
        for (EventListener* listener : listeners_) {
            if (listener->node_ == node) listener->paused_ = true;
        }
    }
    if (recursive) {
        for (Node* child : node->getChildren()) pauseEventListenersForTarget(child, true);
    }
}

void EventDispatcher::resumeEventListenersForTarget(Node* node, bool recursive) {
    if (!node) return;
    if (hasListenersOf(node)) {
        for (EventListener* listener : listeners_) {
            if (listener->node_ == node) listener->paused_ = false;
        }
    }
    if (recursive) {
        for (Node* child : node->getChildren()) resumeEventListenersForTarget(child, true);
    }
}

size_t EventDispatcher::getListenerCount() const {
    return static_cast<size_t>(
        std::count_if(listeners_.begin(), listeners_.end(),
                      [](const EventListener* l) { return l->registered_; }));
}

// Reads through the pointer before searching, so the listener must still be alive or be null.
bool EventDispatcher::hasEventListener(const EventListener* listener) const {
    return listener && listener->registered_ &&
           std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end();
}

// Splits the matches into three groups, sorts each and joins them. Fixed priorities 5, -1, 0 and
// -3 plus one node listener come out as -3, -1, the node listener, 0, 5.
std::vector<EventListener*> EventDispatcher::orderedListeners(const Event& event) const {
    std::vector<EventListener*> before, sceneGraph, after;
    for (EventListener* listener : listeners_) {
        if (!listener->registered_ || !listensTo(*listener, event)) continue;
        if (listener->node_) {
            sceneGraph.push_back(listener);
        } else if (listener->fixedPriority_ < 0) {
            before.push_back(listener);
        } else {
            after.push_back(listener);
        }
    }
    auto byPriority = [](const EventListener* a, const EventListener* b) {
        return a->fixedPriority_ < b->fixedPriority_;
    };
    // Stable, so that equal priorities keep their order of addition.
    std::stable_sort(before.begin(), before.end(), byPriority);
    std::stable_sort(after.begin(), after.end(), byPriority);

    std::vector<EventListener*> ordered(before);
    Scene* scene = Director::getInstance()->getRunningScene();
    // The scene is walked only when a node listener matched; without a running scene those
    // listeners are all left out.
    if (!sceneGraph.empty() && scene) {
        std::unordered_map<const Node*, int> drawOrder;
        numberInDrawingOrder(scene, drawOrder);
        // Listeners of nodes outside the running scene are left out.
        sceneGraph.erase(std::remove_if(sceneGraph.begin(), sceneGraph.end(),
                                        [&drawOrder](const EventListener* l) {
                                            return drawOrder.count(l->node_) == 0;
                                        }),
                         sceneGraph.end());
        std::stable_sort(sceneGraph.begin(), sceneGraph.end(),
                         [&drawOrder](const EventListener* a, const EventListener* b) {
                             // The highest number was drawn last and so lies on top. at() finds
                             // both nodes because the others were erased above.
                             return drawOrder.at(a->node_) > drawOrder.at(b->node_);
                         });
        ordered.insert(ordered.end(), sceneGraph.begin(), sceneGraph.end());
    }
    ordered.insert(ordered.end(), after.begin(), after.end());
    return ordered;
}

void EventDispatcher::dispatchEvent(Event* event) {
    if (!event) return;
    // Holds back sweep while callbacks run. A dispatch made inside a callback raises this to 2 and
    // returns it to 1, so its own sweep does nothing and the outer snapshot stays usable.
    ++dispatchDepth_;
    switch (event->getType()) {
        case Event::Type::TOUCH:
            dispatchTouchEvent(static_cast<EventTouch*>(event));
            break;
        case Event::Type::KEYBOARD:
            dispatchKeyboardEvent(static_cast<EventKeyboard*>(event));
            break;
        case Event::Type::CUSTOM:
            dispatchCustom(static_cast<EventCustom*>(event));
            break;
    }
    --dispatchDepth_;
    sweep();
}

// Runs to the end before returning, so userData need only live as long as this call.
void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
    EventCustom event(eventName);
    event.setUserData(userData);
    dispatchEvent(&event);
}

// A listener claims a touch by returning true from onTouchBegan, and only claimed ids bring it the
// later moves and the end. If one claims and swallows touch 0, those after it miss touch 0 but are
// still offered touch 1.
void EventDispatcher::dispatchTouchEvent(EventTouch* event) {
    // One snapshot serves all touches of the event, so a listener added while the first is handled
    // does not get the second.
    const std::vector<EventListener*> listeners = orderedListeners(*event);
    const EventTouch::EventCode code = event->getEventCode();
    for (Touch* touch : event->getTouches()) {
        const int id = touch->getId();
        if (code == EventTouch::EventCode::BEGAN) {
            // A new finger with this id: drop claims left by a touch whose end
            // a listener missed while it was paused or disabled.
            for (EventListener* base : listeners) {
                static_cast<EventListenerTouchOneByOne*>(base)->unclaim(id);
            }
        }
        for (EventListener* base : listeners) {
            if (!callable(*base)) continue;
            auto* listener = static_cast<EventListenerTouchOneByOne*>(base);
            event->setCurrentTarget(listener->getSceneGraphNode());
            bool claimed = false;
            if (code == EventTouch::EventCode::BEGAN) {
                claimed = listener->onTouchBegan && listener->onTouchBegan(touch, event);
                if (claimed) listener->claim(id);
            } else if (listener->hasClaimed(id)) {
                claimed = true;
                if (code == EventTouch::EventCode::MOVED) {
                    if (listener->onTouchMoved) listener->onTouchMoved(touch, event);
                } else {
                    // Dropped before the handler runs, so a touch event dispatched from inside it
                    // finds the claim already gone.
                    listener->unclaim(id);
                    auto& handler = code == EventTouch::EventCode::ENDED
                                        ? listener->onTouchEnded
                                        : listener->onTouchCancelled;
                    if (handler) handler(touch, event);
                }
            }
            // Ends the whole event, including the touches not yet handled; swallowing below ends
            // only the current touch.
            if (event->isStopped()) return;
            if (claimed && listener->isSwallowTouches()) break;
        }
    }
}

void EventDispatcher::dispatchKeyboardEvent(EventKeyboard* event) {
    // The loop itself keeps the returned vector alive until it finishes.
    for (EventListener* base : orderedListeners(*event)) {
        if (!callable(*base)) continue;
        auto* listener = static_cast<EventListenerKeyboard*>(base);
        event->setCurrentTarget(listener->getSceneGraphNode());
        auto& handler = event->isPressed() ? listener->onKeyPressed : listener->onKeyReleased;
        // A listener with only one of the two handlers is passed over for the other kind of event.
        if (handler) handler(event->getKeyCode(), event);
        if (event->isStopped()) return;
    }
}

void EventDispatcher::dispatchCustom(EventCustom* event) {
    for (EventListener* base : orderedListeners(*event)) {
        if (!callable(*base)) continue;
        event->setCurrentTarget(base->getSceneGraphNode());
        static_cast<EventListenerCustom*>(base)->invoke(event);
        if (event->isStopped()) return;
    }
}

void EventDispatcher::sweep() {
    if (dispatchDepth_ > 0 || !needsSweep_) return;
    // Cleared before the releases, which may run destructors that remove more listeners and
    // request another sweep.
    needsSweep_ = false;
    std::vector<EventListener*> removed;
    // Stable to keep the order of addition that equal ranks rely on. A partition also leaves the
    // removed pointers intact at the tail, which std::remove_if would not promise.
    auto keep = std::stable_partition(listeners_.begin(), listeners_.end(),
                                      [](const EventListener* l) { return l->registered_; });
    removed.assign(keep, listeners_.end());
    listeners_.erase(keep, listeners_.end());
    // Released last: a listener's callbacks may hold the last reference to
    // objects whose destructors remove listeners.
    for (EventListener* listener : removed) {
        // Must come before node_ is cleared, as the count is kept by node.
        if (listener->node_) listenersOf_.drop(listener->node_);
        // Whoever still holds the listener no longer sees a node it has stopped following.
        listener->node_ = nullptr;
        listener->release();
    }
}

}  // namespace engine
