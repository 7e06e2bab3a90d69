/*
 * Defines a colour of four 8-bit channels that converts to and from Color3B. Dropping alpha is
 * implicit, while adding it has to be written out.
 */
#pragma once

#include <cstdint>

#include "engine/base/Color3B.h"

namespace engine {

struct Color4B {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;

    constexpr Color4B() = default;
    constexpr Color4B(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_)
        : r(r_), g(g_), b(b_), a(a_) {}
    // Opaque unless an alpha is given.
    constexpr explicit Color4B(const Color3B& c, uint8_t a_ = 255)
        : r(c.r), g(c.g), b(c.b), a(a_) {}

    // The colour without its alpha.
    constexpr operator Color3B() const { return Color3B(r, g, b); }

    // Alpha counts here, but a Color3B on the left compared with a Color4B converts the latter and
    // ignores its alpha.
    constexpr bool operator==(const Color4B& o) const {
        return r == o.r && g == o.g && b == o.b && a == o.a;
    }
    constexpr bool operator!=(const Color4B& o) const { return !(*this == o); }

    static const Color4B WHITE;
    static const Color4B BLACK;
    static const Color4B RED;
    static const Color4B GREEN;
    static const Color4B BLUE;
    static const Color4B YELLOW;
    static const Color4B GRAY;
};

// Each constant is fully opaque, BLACK included, so none of them stands for transparent.
inline const Color4B Color4B::WHITE(255, 255, 255, 255);
inline const Color4B Color4B::BLACK(0, 0, 0, 255);
inline const Color4B Color4B::RED(255, 0, 0, 255);
inline const Color4B Color4B::GREEN(0, 255, 0, 255);
inline const Color4B Color4B::BLUE(0, 0, 255, 255);
inline const Color4B Color4B::YELLOW(255, 255, 0, 255);
inline const Color4B Color4B::GRAY(166, 166, 166, 255);

}  // namespace engine
