/*
 * Gives an axis-aligned rectangle as an origin and a size, from which the edges and centre are
 * computed on demand. The overlap, containment and union tests are built on those computed edges,
 * so a change to origin or size shows in them at once.
 */
#pragma once

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

namespace engine {

// An axis-aligned rectangle: origin is the bottom-left corner.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}

    void setRect(float x, float y, float w, float h) {
        origin.set(x, y);
        size.setSize(w, h);
    }

    // Nothing normalises the size: a negative width puts getMaxX below getMinX, and containsPoint
    // then accepts no point.
    constexpr float getMinX() const { return origin.x; }
    constexpr float getMidX() const { return origin.x + size.width / 2.f; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMidY() const { return origin.y + size.height / 2.f; }
    constexpr float getMaxY() const { return origin.y + size.height; }

    // Edges included.
    constexpr bool containsPoint(const Vec2& p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    // True when the rectangles overlap or touch.
    constexpr bool intersectsRect(const Rect& o) const {
        return !(getMaxX() < o.getMinX() || o.getMaxX() < getMinX() || getMaxY() < o.getMinY() ||
                 o.getMaxY() < getMinY());
    }
    // The smallest rectangle holding both.
    Rect unionWithRect(const Rect& o) const;

    // Compares the stored origin and size, not the computed edges.
    constexpr bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
    constexpr bool operator!=(const Rect& o) const { return !(*this == o); }
    bool equals(const Rect& o) const { return *this == o; }

    static const Rect ZERO;
};

// Defined after the struct because Rect is still incomplete inside its own body; inline lets
// several sources include the definition.
inline const Rect Rect::ZERO(0.f, 0.f, 0.f, 0.f);

inline Rect Rect::unionWithRect(const Rect& o) const {
    // The edges are merged first and the size is derived from them: (0, 0, 2, 2) with (5, 1, 1, 4)
    // gives edges 0, 0, 6, 5 and so (0, 0, 6, 5). A rectangle of zero size still counts as a
    // point.
    float minX = getMinX() < o.getMinX() ? getMinX() : o.getMinX();
    float minY = getMinY() < o.getMinY() ? getMinY() : o.getMinY();
    float maxX = getMaxX() > o.getMaxX() ? getMaxX() : o.getMaxX();
    float maxY = getMaxY() > o.getMaxY() ? getMaxY() : o.getMaxY();
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

}  // namespace engine
