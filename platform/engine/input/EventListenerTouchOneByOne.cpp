/*
 * Creates touch listeners and keeps the ids of the touches each has claimed, which the dispatcher
 * consults to route later moves and ends.
 */
#include "engine/input/EventListenerTouchOneByOne.h"

#include <algorithm>
#include <new>

namespace engine {

EventListenerTouchOneByOne::EventListenerTouchOneByOne()
    : EventListener(Type::TOUCH_ONE_BY_ONE, "__touch_one_by_one") {}

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* listener = new (std::nothrow) EventListenerTouchOneByOne();
    if (listener) listener->autorelease();
    return listener;
}

bool EventListenerTouchOneByOne::hasClaimed(int touchId) const {
    return std::find(claimedTouches_.begin(), claimedTouches_.end(), touchId) !=
           claimedTouches_.end();
}

void EventListenerTouchOneByOne::claim(int touchId) {
    // Each id is stored once, so claiming twice changes nothing.
    if (!hasClaimed(touchId)) claimedTouches_.push_back(touchId);
}

void EventListenerTouchOneByOne::unclaim(int touchId) {
    // An id that was not claimed is simply not found, so the dispatcher may unclaim without asking
    // first.
    claimedTouches_.erase(std::remove(claimedTouches_.begin(), claimedTouches_.end(), touchId),
                          claimedTouches_.end());
}

}  // namespace engine
