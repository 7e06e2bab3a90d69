/*
 * Tracks a finger's latest step, so getDelta() spans one moveTo, not the whole drag.
 */
#include "engine/input/Touch.h"

namespace engine {

void Touch::setTouchInfo(int id, const Vec2& location) {
    id_ = id;
    location_ = location;
    previousLocation_ = location;
    startLocation_ = location;
}

void Touch::moveTo(const Vec2& location) {
    // Must come before the overwrite, or getDelta() would be zero.
    previousLocation_ = location_;
    location_ = location;
}

}  // namespace engine
