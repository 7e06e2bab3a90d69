/*
 * Makes fades to opacity 0; the reverse fades to 255, even if the target was dimmer before this
 * one ran.
 */
#include "engine/actions/FadeOut.h"

#include <new>

#include "engine/actions/FadeIn.h"

namespace engine {

FadeOut* FadeOut::create(float duration) {
    return initAndAutorelease(new (std::nothrow) FadeOut(), duration);
}

FadeOut* FadeOut::clone() const {
    return create(duration_);
}

FadeTo* FadeOut::reverse() const {
    return FadeIn::create(duration_);
}

}  // namespace engine
