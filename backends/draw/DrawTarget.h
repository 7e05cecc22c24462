#pragma once
// Where the scene's quads go: a window's SDL renderer, or a surface of ours.
#include "backends/draw/PixelTypes.h"

#include <string>
#include <vector>

#include "backends/draw/Canvas.h"
#include "backends/draw/Quad.h"

namespace win {

class DrawTarget {
public:
    virtual ~DrawTarget() = default;
    virtual PixelPoint size() const = 0;  // pixels
    virtual void clear() = 0;            // all of it to opaque black
    virtual void clip(const PixelRect* rect) = 0;  // nullptr: nothing clipped
    virtual const Picture& picture(const std::string& file) = 0;
    virtual PictureCache& pictures() = 0;
    // Quads of one picture of this target, or of their plain colour (nullptr).
    virtual void draw(const Picture* picture, Ink ink, const std::vector<Quad>& quads) = 0;
    virtual void drawCanvas(Canvas& canvas, const Quad& quad) = 0;
    // Everything drawn so far has reached the pixels.
    virtual void finish() = 0;
};

}  // namespace win
