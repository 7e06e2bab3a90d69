/*
 * Holds the state of a partly shown sprite: the timer owns a reference to the sprite, takes over
 * its size, and keeps the percentage that the progress actions write.
 */
#include "engine/ui/ProgressTimer.h"

#include <cmath>

#include "engine/ui/Sprite.h"

namespace engine {

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    return initAndAutorelease(new (std::nothrow) ProgressTimer(), sprite);
}

ProgressTimer::ProgressTimer() {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
}

ProgressTimer::~ProgressTimer() {
    safeRelease(sprite_);
}

bool ProgressTimer::init(Sprite* sprite) {
    if (!Node::init()) return false;
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    // Retaining first keeps the sprite alive when the same one is set again and this timer holds
    // its only reference.
    safeRetain(sprite);
    safeRelease(sprite_);
    sprite_ = sprite;
    setContentSize(sprite ? sprite->getContentSize() : Size::ZERO);
}

void ProgressTimer::setPercentage(float percentage) {
    // Comparisons with NaN are false, so it would slip through the clamp below.
    if (std::isnan(percentage)) percentage = 0.f;
    percentage_ = percentage < 0.f ? 0.f : (percentage > 100.f ? 100.f : percentage);
}

}  // namespace engine
