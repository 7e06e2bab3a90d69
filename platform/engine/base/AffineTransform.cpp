/*
 * Holds the larger operations on 2D transforms: bounding a transformed rectangle, combining two
 * transforms and inverting one.
 */
#include "engine/base/AffineTransform.h"

#include <algorithm>

namespace engine {

Rect AffineTransform::apply(const Rect& r) const {
    // All four corners are needed because a rotation can make any of them the extreme. A quarter
    // turn with x' = -y, y' = x takes a 2 by 1 rectangle at the origin to x -1, y 0, width 1,
    // height 2.
    Vec2 corners[4] = {
        apply(Vec2(r.getMinX(), r.getMinY())),
        apply(Vec2(r.getMaxX(), r.getMinY())),
        apply(Vec2(r.getMinX(), r.getMaxY())),
        apply(Vec2(r.getMaxX(), r.getMaxY())),
    };
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

AffineTransform AffineTransform::concat(const AffineTransform& first) const {
    return AffineTransform(a * first.a + c * first.b, b * first.a + d * first.b,
                           a * first.c + c * first.d, b * first.c + d * first.d,
                           a * first.tx + c * first.ty + tx, b * first.tx + d * first.ty + ty);
}

AffineTransform AffineTransform::invert() const {
    float det = a * d - b * c;
    if (det == 0.f) return AffineTransform(0.f, 0.f, 0.f, 0.f, 0.f, 0.f);  // degenerate: scale 0
    // Scaling by 2 with tx 6 has det 4 and inverts to scale 0.5 with tx -3.
    float inv = 1.f / det;
    return AffineTransform(d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv,
                           (b * tx - a * ty) * inv);
}

}  // namespace engine
