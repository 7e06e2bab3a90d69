/*
 * Does plain two-component float arithmetic by value: operators return new vectors, set and the
 * compound forms change the object in place, and the named constants are defined after the struct
 * that declares them.
 */
#pragma once

#include <cmath>

namespace engine {

// A point or vector in points (y grows upwards).
struct Vec2 {
    float x = 0.f;
    float y = 0.f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    void set(float x_, float y_) {
        x = x_;
        y = y_;
    }

    constexpr Vec2 operator+(const Vec2& o) const { return Vec2(x + o.x, y + o.y); }
    constexpr Vec2 operator-(const Vec2& o) const { return Vec2(x - o.x, y - o.y); }
    constexpr Vec2 operator-() const { return Vec2(-x, -y); }
    constexpr Vec2 operator*(float s) const { return Vec2(x * s, y * s); }
    // There is no check for zero: dividing by 0 gives infinities or NaN, so callers that need
    // finite results must test s first.
    constexpr Vec2 operator/(float s) const { return Vec2(x / s, y / s); }
    Vec2& operator+=(const Vec2& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(const Vec2& o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // Exact comparison, so results that differ only by rounding are unequal; fuzzyEquals allows
    // for that.
    constexpr bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const Vec2& o) const { return !(*this == o); }

    float length() const { return std::sqrt(x * x + y * y); }
    // Avoids the square root, so compare it with a squared limit: (3, 4) gives 25, which is within
    // a radius of 5.
    constexpr float lengthSquared() const { return x * x + y * y; }
    float distance(const Vec2& o) const { return (*this - o).length(); }
    constexpr float dot(const Vec2& o) const { return x * o.x + y * o.y; }
    // The length test keeps the zero vector from becoming 0/0: it comes back as (0, 0), not a unit
    // vector. (3, 4) has length 5 and gives (0.6, 0.8).
    Vec2 getNormalized() const {
        float len = length();
        return len > 0.f ? Vec2(x / len, y / len) : Vec2();
    }
    // Tests the axes separately and includes the limit, so the accepted area is a square: (0, 0)
    // and (3, 4) match at variance 4 although they are 5 apart.
    bool fuzzyEquals(const Vec2& o, float variance) const {
        return std::fabs(x - o.x) <= variance && std::fabs(y - o.y) <= variance;
    }

    // Only declared here, because Vec2 is still incomplete inside its own body.
    static const Vec2 ZERO;
    static const Vec2 ONE;
    static const Vec2 ANCHOR_MIDDLE;
    static const Vec2 ANCHOR_BOTTOM_LEFT;
    static const Vec2 ANCHOR_TOP_LEFT;
    static const Vec2 ANCHOR_BOTTOM_RIGHT;
    static const Vec2 ANCHOR_TOP_RIGHT;
    static const Vec2 ANCHOR_MIDDLE_LEFT;
    static const Vec2 ANCHOR_MIDDLE_RIGHT;
    static const Vec2 ANCHOR_MIDDLE_TOP;
    static const Vec2 ANCHOR_MIDDLE_BOTTOM;
};

constexpr Vec2 operator*(float s, const Vec2& v) {
    return v * s;
}

// Being inline lets several source files include these definitions and share one object. Since y
// grows upwards, the top anchors have y = 1 and the bottom ones y = 0.
inline const Vec2 Vec2::ZERO(0.f, 0.f);
inline const Vec2 Vec2::ONE(1.f, 1.f);
inline const Vec2 Vec2::ANCHOR_MIDDLE(0.5f, 0.5f);
inline const Vec2 Vec2::ANCHOR_BOTTOM_LEFT(0.f, 0.f);
inline const Vec2 Vec2::ANCHOR_TOP_LEFT(0.f, 1.f);
inline const Vec2 Vec2::ANCHOR_BOTTOM_RIGHT(1.f, 0.f);
inline const Vec2 Vec2::ANCHOR_TOP_RIGHT(1.f, 1.f);
inline const Vec2 Vec2::ANCHOR_MIDDLE_LEFT(0.f, 0.5f);
inline const Vec2 Vec2::ANCHOR_MIDDLE_RIGHT(1.f, 0.5f);
inline const Vec2 Vec2::ANCHOR_MIDDLE_TOP(0.5f, 1.f);
inline const Vec2 Vec2::ANCHOR_MIDDLE_BOTTOM(0.5f, 0.f);

}  // namespace engine
