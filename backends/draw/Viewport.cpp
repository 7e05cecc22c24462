/*
 * Places a play area of the layout's shape in the middle of a target and converts points between
 * design units and target pixels. fit() settles the rectangle, and the conversions work from that,
 * flipping y on the way.
 */
#include "backends/draw/Viewport.h"

#include <algorithm>
#include <cmath>

namespace win {

Viewport Viewport::fit(eng::Size layout, eng::Size design, int width, int height) {
    Viewport view{{0, 0, std::max(width, 0), std::max(height, 0)}, design};
    if (!(layout.width > 0 && layout.height > 0) || width <= 0 || height <= 0) return view;
    // Whole pixels, so a target of the layout's own shape is filled exactly.
    const double across = double(height) * layout.width / layout.height;
    // A 1024 x 768 layout on 1920 x 1080 gives 1440 across, which fits, so the play area starts at
    // x 240. On 768 x 1024 it would need 1365, so the height becomes 576 instead, starting at y
    // 224.
    if (across <= width) {
        view.play.w = std::clamp(static_cast<int>(std::lround(across)), 1, width);
    } else {
        view.play.h = std::clamp(static_cast<int>(std::lround(double(width) * layout.height / layout.width)), 1,
                                 height);
    }
    view.play.x = (width - view.play.w) / 2;
    view.play.y = (height - view.play.h) / 2;
    return view;
}

eng::Affine Viewport::designToPixels() const {
    const float sx = design.width > 0 ? play.w / design.width : 1;
    const float sy = design.height > 0 ? play.h / design.height : 1;
    // The negative y scale starts from the bottom edge: design y 0 lands on play.y + play.h, and
    // the full design height on play.y.
    return {sx, 0, 0, -sy, float(play.x), float(play.y + play.h)};
}

std::optional<eng::Vec2> Viewport::toDesign(eng::Vec2 pixel) const {
    if (pixel.x < play.x || pixel.y < play.y || pixel.x > play.x + play.w || pixel.y > play.y + play.h)
        return std::nullopt;
    return toDesignClamped(pixel);
}

eng::Vec2 Viewport::toDesignClamped(eng::Vec2 pixel) const {
    if (play.w <= 0 || play.h <= 0) return {};
    const float x = std::clamp(pixel.x - float(play.x), 0.0f, float(play.w));
    const float y = std::clamp(pixel.y - float(play.y), 0.0f, float(play.h));
    // With that 1440 x 1080 play area at x 240 and a design of 1024 x 768, pixel (960, 540) gives
    // (512, 384).
    return {x * design.width / play.w, (play.h - y) * design.height / play.h};
}

eng::Size fitInside(eng::Size wanted, eng::Size room) {
    if (!(wanted.width > 0 && wanted.height > 0) || !(room.width > 0 && room.height > 0)) return wanted;
    const float scale = std::min({1.0f, room.width / wanted.width, room.height / wanted.height});
    if (scale >= 1) return wanted;
    // Rounding can bring a thin side to 0, so it is held at 1 or more: 1000 x 1 in a room of 100 x
    // 100 becomes 100 x 1.
    auto side = [scale](float length, float most) { return std::clamp(std::round(length * scale), 1.0f, most); };
    return {side(wanted.width, room.width), side(wanted.height, room.height)};
}

}  // namespace win
