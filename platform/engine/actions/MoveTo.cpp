/*
 * Reuses the relative move's update by turning a fixed end into a delta once the start is known.
 */
#include "engine/actions/MoveTo.h"

#include <new>

#include "engine/scene/Node.h"

namespace engine {

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    return initAndAutorelease(new (std::nothrow) MoveTo(), duration, position);
}

bool MoveTo::init(float duration, const Vec2& position) {
    endPosition_ = position;
    return MoveBy::init(duration, Vec2::ZERO);
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Must follow the base call, which reads startPosition_. From (10, 0) to (30, 0) the delta is
    // (20, 0).
    delta_ = endPosition_ - startPosition_;
}

MoveTo* MoveTo::clone() const {
    return create(duration_, endPosition_);
}

MoveTo* MoveTo::reverse() const {
    ActionInterval::reverse();  // no natural reverse
    return nullptr;
}

}  // namespace engine
