#pragma once
// Where the play area sits on a target of another size or shape than the
// surface the game was laid out for at launch: as large as fits whole,
// centred. The scene is drawn over the whole target with the same transform,
// so its backgrounds reach into the margins as far as they are painted.
// Touches map back through it; one outside the play area lands nowhere.
#include <optional>

#include "backends/draw/PixelTypes.h"
#include "engine/Geometry.h"

namespace win {

struct Viewport {
    PixelRect play;    // the play area, in target pixels
    eng::Size design;  // the design area the play area shows

    // The play area for `layout`'s shape on a target of width x height
    // pixels; a layout of no size fills the whole target.
    static Viewport fit(eng::Size layout, eng::Size design, int width, int height);

    // Design space (origin lower left, y up) onto target pixels (origin top left).
    eng::Affine designToPixels() const;
    // A target pixel in design units; nothing outside the play area.
    std::optional<eng::Vec2> toDesign(eng::Vec2 pixel) const;
    // A target pixel in design units, pulled in to the play area's edge.
    eng::Vec2 toDesignClamped(eng::Vec2 pixel) const;
};

// The largest size of `wanted`'s shape inside `room`; `wanted` itself when it fits.
eng::Size fitInside(eng::Size wanted, eng::Size room);

}  // namespace win
