/*
 * Makes fades to opacity 255; the reverse fades to 0, not back to the opacity this one started
 * from.
 */
#include "engine/actions/FadeIn.h"

#include <new>

#include "engine/actions/FadeOut.h"

namespace engine {

FadeIn* FadeIn::create(float duration) {
    return initAndAutorelease(new (std::nothrow) FadeIn(), duration);
}

FadeIn* FadeIn::clone() const {
    return create(duration_);
}

FadeTo* FadeIn::reverse() const {
    return FadeOut::create(duration_);
}

}  // namespace engine
