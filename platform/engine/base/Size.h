/*
 * Holds a width and a height with componentwise arithmetic and exact comparison. Values are not
 * checked, so a subtraction may leave a negative size.
 */
#pragma once

#include "engine/base/Vec2.h"

namespace engine {

struct Size {
    float width = 0.f;
    float height = 0.f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    // Explicit, like the conversion back to Vec2, so a point and a size are not mixed without a
    // cast.
    constexpr explicit Size(const Vec2& v) : width(v.x), height(v.y) {}

    void setSize(float w, float h) {
        width = w;
        height = h;
    }

    constexpr Size operator+(const Size& o) const {
        return Size(width + o.width, height + o.height);
    }
    constexpr Size operator-(const Size& o) const {
        return Size(width - o.width, height - o.height);
    }
    constexpr Size operator*(float s) const { return Size(width * s, height * s); }
    constexpr Size operator/(float s) const { return Size(width / s, height / s); }
    constexpr bool operator==(const Size& o) const {
        return width == o.width && height == o.height;
    }
    constexpr bool operator!=(const Size& o) const { return !(*this == o); }
    bool equals(const Size& o) const { return *this == o; }

    constexpr explicit operator Vec2() const { return Vec2(width, height); }

    static const Size ZERO;
};

// Size is incomplete within its own body, so the constant is defined here, inline for use from
// several sources.
inline const Size Size::ZERO(0.f, 0.f);

}  // namespace engine
