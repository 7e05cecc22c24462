#pragma once
// Our own drawing into 32-bit pixel surfaces (PixelTypes.h): a textured quad under any
// affine transform, sampled nearest, covering the pixels whose centres it
// holds. SDL's software renderer draws turned pictures ten times slower and
// cannot multiply alpha.
#include "backends/draw/PixelTypes.h"

#include "backends/draw/Quad.h"

namespace win {

enum class RasterOp {
    Copy,      // the coloured texel replaces the pixel
    Over,      // as SDL_BLENDMODE_BLEND
    Add,       // as SDL_BLENDMODE_ADD
    Modulate,  // as SDL_BLENDMODE_MOD: colour times colour, alpha kept
    Multiply,  // all four channels multiplied, alpha too
};

// Without texels the quad is its plain colour.
void rasterQuad(Bitmap& target, const PixelRect& clip, const Texels* texels, const Quad& quad,
                RasterOp op);

// Pixels that drawing an upright quad is sure to reach: the pixels whose
// centres it holds, less one all round for rounding. Empty for a turned
// quad, or one rasterQuad would not draw.
PixelRect surelyCovered(const Texels* texels, const Quad& quad);

}  // namespace win
