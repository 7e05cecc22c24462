/*
 * Inverts affine transforms and finds the upright box around a transformed rectangle.
 */
#include "engine/Geometry.h"

namespace eng {

namespace {
// Where a collapsed (zero-scale) node maps every point: far outside any box.
constexpr float kNowhere = 1e30f;
}  // namespace

Affine Affine::inverse() const {
    const float det = a * d - b * c;
    if (det == 0) return {0, 0, 0, 0, kNowhere, kNowhere};
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // Scale 2 with tx 10 takes 2 to 14; here ia is 0.5 and the new tx -5, which takes 14 back to
    // 2.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Rect Affine::applyRect(const Rect& r) const {
    // Rotation or a negative scale can make any corner the extreme one, so all four are compared.
    const Vec2 corners[] = {apply({r.minX(), r.minY()}), apply({r.maxX(), r.minY()}),
                            apply({r.minX(), r.maxY()}), apply({r.maxX(), r.maxY()})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace eng
