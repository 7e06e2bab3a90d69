/*
 * Fades a node's colour channel by channel from the one it has at the start to a fixed target
 * colour.
 */
#include "engine/actions/TintTo.h"

#include <algorithm>
#include <new>

#include "engine/scene/Node.h"

namespace engine {
namespace {

uint8_t blend(uint8_t from, uint8_t to, float progress) {
    // The subtraction is done in int, so it can go below zero: 200 to 100 at 0.5 gives 150.
    float value = from + (to - from) * progress;
    // Clamped before the cast, since converting an out-of-range float to uint8_t is undefined. The
    // fraction is dropped, so 127.5 becomes 127.
    return static_cast<uint8_t>(std::min(std::max(value, 0.f), 255.f));
}

}  // namespace

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
    return create(duration, Color3B(red, green, blue));
}

TintTo* TintTo::create(float duration, const Color3B& color) {
    return initAndAutorelease(new (std::nothrow) TintTo(), duration, color);
}

bool TintTo::init(float duration, const Color3B& color) {
    to_ = color;
    return initWithDuration(duration);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getColor();
}

void TintTo::update(float progress) {
    if (!target_) return;
    target_->setColor(Color3B(blend(from_.r, to_.r, progress), blend(from_.g, to_.g, progress),
                              blend(from_.b, to_.b, progress)));
}

TintTo* TintTo::clone() const {
    return create(duration_, to_);
}

TintTo* TintTo::reverse() const {
    ActionInterval::reverse();  // no natural reverse
    return nullptr;
}

}  // namespace engine
