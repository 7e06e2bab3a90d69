/*
 * Turns test calls into touch and key events sent through the director's event dispatcher. A map
 * shared by all the touch functions keeps one Touch per finger id from began until ended or
 * cancelled, so a move or a lift reaches the same object that began. A move or lift for an id that
 * is not down does nothing.
 */
#include "engine/testing/InputInjector.h"

#include <map>

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventKeyboard.h"
#include "engine/input/EventTouch.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"

namespace engine {
namespace testing {
namespace {

// The fingers down, by id (each holds one reference).
std::map<int, Touch*>& fingers() {
    // Allocated once and not deleted, so no destructor of the map runs at program exit.
    static auto* down = new std::map<int, Touch*>();
    return *down;
}

void dispatch(Touch* touch, EventTouch::EventCode code) {
    EventTouch event;
    event.setEventCode(code);
    event.setTouches({touch});
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}

Touch* finger(int id) {
    auto it = fingers().find(id);
    return it == fingers().end() ? nullptr : it->second;
}

// The id leaves the map before the event goes out, so a handler can begin a new touch with the
// same id. The map's reference passes to this function, which keeps the touch alive through the
// dispatch.
void lift(const Vec2& point, int id, EventTouch::EventCode code) {
    Touch* touch = finger(id);
    if (!touch) return;  // no finger down with this id
    fingers().erase(id);
    if (touch->getLocation() != point) touch->moveTo(point);
    dispatch(touch, code);
    touch->release();
}

}  // namespace

void touchBegan(const Vec2& point, int id) {
    // Beginning an id that is still down drops the old touch without an ended or cancelled event.
    if (Touch* old = finger(id)) {
        fingers().erase(id);
        old->release();
    }
    auto* touch = new Touch();
    touch->setTouchInfo(id, point);
    fingers()[id] = touch;
    dispatch(touch, EventTouch::EventCode::BEGAN);
}

void touchMoved(const Vec2& point, int id) {
    Touch* touch = finger(id);
    if (!touch) return;
    touch->retain();  // a handler may start a new touch with this id
    touch->moveTo(point);
    dispatch(touch, EventTouch::EventCode::MOVED);
    touch->release();
}

void touchEnded(const Vec2& point, int id) {
    lift(point, id, EventTouch::EventCode::ENDED);
}

void touchCancelled(const Vec2& point, int id) {
    lift(point, id, EventTouch::EventCode::CANCELLED);
}

void tap(const Vec2& point, int id) {
    touchBegan(point, id);
    touchEnded(point, id);
}

void pressBack() {
    EventKeyboard event(EventKeyboard::KeyCode::KEY_BACK, false);
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}

void clearTouches() {
    for (auto& entry : fingers()) entry.second->release();
    fingers().clear();
}

}  // namespace testing
}  // namespace engine
