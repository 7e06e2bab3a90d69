/*
 * Builds waits that hold nothing but a duration, so clone and reverse both return an equal new
 * wait.
 */
#include "engine/actions/DelayTime.h"

#include <new>

namespace engine {

DelayTime* DelayTime::create(float duration) {
    return initAndAutorelease(new (std::nothrow) DelayTime(), duration);
}

DelayTime* DelayTime::clone() const {
    return create(duration_);
}

DelayTime* DelayTime::reverse() const {
    return create(duration_);
}

}  // namespace engine
