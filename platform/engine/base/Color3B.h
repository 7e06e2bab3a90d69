/*
 * Defines an opaque colour of three 8-bit channels, with exact comparison and a set of named
 * constants.
 */
#pragma once

#include <cstdint>

namespace engine {

struct Color3B {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;

    // A default colour is white, from the member initialisers.
    constexpr Color3B() = default;
    constexpr Color3B(uint8_t r_, uint8_t g_, uint8_t b_) : r(r_), g(g_), b(b_) {}

    constexpr bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
    constexpr bool operator!=(const Color3B& o) const { return !(*this == o); }

    static const Color3B WHITE;
    static const Color3B BLACK;
    static const Color3B RED;
    static const Color3B GREEN;
    static const Color3B BLUE;
    static const Color3B YELLOW;
    static const Color3B ORANGE;
    static const Color3B MAGENTA;
    static const Color3B GRAY;
};

// The constants are defined out here because the struct is incomplete inside its own body. inline
// lets several source files include them, and the constexpr constructor means they are set before
// any dynamic initialisation runs.
inline const Color3B Color3B::WHITE(255, 255, 255);
inline const Color3B Color3B::BLACK(0, 0, 0);
inline const Color3B Color3B::RED(255, 0, 0);
inline const Color3B Color3B::GREEN(0, 255, 0);
inline const Color3B Color3B::BLUE(0, 0, 255);
inline const Color3B Color3B::YELLOW(255, 255, 0);
inline const Color3B Color3B::ORANGE(255, 127, 0);
inline const Color3B Color3B::MAGENTA(255, 0, 255);
inline const Color3B Color3B::GRAY(166, 166, 166);

}  // namespace engine
