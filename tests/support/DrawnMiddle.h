#pragma once
// Where the middle of what a sprite's picture draws lies (its drawn box, as
// the pack notes it), in the sprite's parent's space.
#include "engine/Geometry.h"
#include "engine/Pictures.h"
#include "engine/Sprite.h"

namespace gametest {

// With the sprite at `at` and `scale` (its own anchor, no rotation).
inline eng::Vec2 drawnMiddle(const eng::Sprite* sprite, eng::Vec2 at, float scale) {
    const eng::Rect box = eng::Pictures::instance().drawnBox(sprite->file()).value_or(eng::Rect{});
    const eng::Size canvas = sprite->contentSize();
    const eng::Vec2 anchor = sprite->anchorPoint();
    return at + eng::Vec2{(box.midX() - anchor.x * canvas.width) * scale,
                          (box.midY() - anchor.y * canvas.height) * scale};
}
inline eng::Vec2 drawnMiddle(const eng::Sprite* sprite) {
    return drawnMiddle(sprite, sprite->position(), sprite->scaleX());
}

}  // namespace gametest
