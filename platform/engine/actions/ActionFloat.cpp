/*
 * Interpolates linearly between two numbers and passes each result to a callback, which copies and
 * reverses share.
 */
#include "engine/actions/ActionFloat.h"

#include <new>

namespace engine {

ActionFloat* ActionFloat::create(float duration, float from, float to, Callback callback) {
    return initAndAutorelease(new (std::nothrow) ActionFloat(), duration, from, to,
                              std::move(callback));
}

bool ActionFloat::init(float duration, float from, float to, Callback callback) {
    from_ = from;
    to_ = to;
    callback_ = std::move(callback);
    return initWithDuration(duration);
}

void ActionFloat::update(float progress) {
    // From 10 to 20, progress 0.25 gives 12.5; progress beyond 1, as some eases produce, goes past
    // `to`.
    if (callback_) callback_(from_ + (to_ - from_) * progress);
}

ActionFloat* ActionFloat::clone() const {
    return create(duration_, from_, to_, callback_);
}

ActionFloat* ActionFloat::reverse() const {
    return create(duration_, to_, from_, callback_);
}

}  // namespace engine
