/*
 * Defines a floating-point colour that can be built from the 8-bit types.
 */
#pragma once

#include "engine/base/Color3B.h"
#include "engine/base/Color4B.h"

namespace engine {

// A colour with channels from 0 to 1.
struct Color4F {
    float r = 1.f;
    float g = 1.f;
    float b = 1.f;
    float a = 1.f;

    constexpr Color4F() = default;
    // Values are stored as given, with no clamping to the range.
    constexpr Color4F(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
    // Dividing by 255 maps 255 to exactly 1 and 127 to about 0.498.
    constexpr explicit Color4F(const Color4B& c)
        : r(c.r / 255.f), g(c.g / 255.f), b(c.b / 255.f), a(c.a / 255.f) {}
    // The alpha is already on the 0 to 1 scale, so it is not divided.
    constexpr explicit Color4F(const Color3B& c, float a_ = 1.f)
        : r(c.r / 255.f), g(c.g / 255.f), b(c.b / 255.f), a(a_) {}

    // Exact float comparison, so a rounding difference makes colours unequal.
    constexpr bool operator==(const Color4F& o) const {
        return r == o.r && g == o.g && b == o.b && a == o.a;
    }
    constexpr bool operator!=(const Color4F& o) const { return !(*this == o); }

    static const Color4F WHITE;
    static const Color4F BLACK;
};

inline const Color4F Color4F::WHITE(1.f, 1.f, 1.f, 1.f);
inline const Color4F Color4F::BLACK(0.f, 0.f, 0.f, 1.f);

}  // namespace engine
