#pragma once
// What the scene becomes on its way to pixels: textured quads, each the
// rectangle (0, 0)-(size) of a node's space under a transform onto pixels.
#include "backends/draw/PixelTypes.h"

#include "backends/draw/PictureCache.h"
#include "engine/Geometry.h"

namespace win {

// Part of a picture in texture coordinates 0..1, top row first.
struct Uv {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};
Uv uvOf(const eng::Rect& pixels, const Picture& picture, bool flipX = false);

struct Quad {
    eng::Affine toPixels;  // node space (y up) onto pixels (origin top left)
    eng::Size size;
    Uv uv;
    Color8 color;       // multiplies the picture; alpha is the opacity
};

// How a quad's colour meets what is already there.
enum class Ink {
    Normal,    // over it, by the quad's alpha
    Additive,  // added, by the quad's alpha
    Multiply,  // colour times colour; the destination keeps its alpha
};

// Rotation by degrees, positive clockwise on screen (y up).
eng::Affine rotationDegrees(float degrees);
eng::Affine translation(eng::Vec2 by);

Color8 colorOf(eng::Color3 c, int opacity);
Color8 colorOf(const eng::Color4& c);

}  // namespace win
