/*
 * Turns picture parts, angles, offsets and engine colours into what a quad carries.
 */
#include "backends/draw/Quad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace win {

Uv uvOf(const eng::Rect& pixels, const Picture& picture, bool flipX) {
    if (picture.width <= 0 || picture.height <= 0) return {};
    const float w = static_cast<float>(picture.width), h = static_cast<float>(picture.height);
    Uv uv{pixels.minX() / w, pixels.minY() / h, pixels.maxX() / w, pixels.maxY() / h};
    // Swapped ends mirror the part: texels 16 to 32 of 64 give 0.25..0.5, flipped 0.5..0.25.
    if (flipX) std::swap(uv.u0, uv.u1);
    return uv;
}

eng::Affine rotationDegrees(float degrees) {
    const float r = degrees * std::numbers::pi_v<float> / 180;
    const float c = std::cos(r), s = std::sin(r);
    // At 90 degrees (1, 0) lands on (0, -1): clockwise, as y runs up.
    return {c, -s, s, c, 0, 0};
}

eng::Affine translation(eng::Vec2 by) { return {1, 0, 0, 1, by.x, by.y}; }

static uint8_t channel(float unit) {
    // Clamped first, as the cast would wrap anything past 255; 0.5 gives 128.
    return static_cast<uint8_t>(std::lround(std::clamp(unit, 0.0f, 1.0f) * 255));
}

Color8 colorOf(eng::Color3 c, int opacity) {
    return {c.r, c.g, c.b, static_cast<uint8_t>(std::clamp(opacity, 0, 255))};
}

Color8 colorOf(const eng::Color4& c) {
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

}  // namespace win
