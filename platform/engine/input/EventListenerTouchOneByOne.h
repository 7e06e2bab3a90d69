#pragma once

#include <functional>
#include <vector>

#include "engine/input/EventListener.h"

namespace engine {

class Event;
class Touch;

// Touches one at a time. A listener whose onTouchBegan returns true claims the
// touch and receives its moves and its end (or cancel); with swallowing on, a
// claimed touch reaches no listener after this one.
class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { swallowTouches_ = swallow; }
    bool isSwallowTouches() const { return swallowTouches_; }

    bool checkAvailable() const override { return static_cast<bool>(onTouchBegan); }

    // The ids of the touches this listener holds (used by the dispatcher).
    bool hasClaimed(int touchId) const;
    void claim(int touchId);
    void unclaim(int touchId);

private:
    EventListenerTouchOneByOne();

    bool swallowTouches_ = false;
    std::vector<int> claimedTouches_;
};

}  // namespace engine
