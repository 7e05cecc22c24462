#pragma once
// Drawing onto a surface of ours with our own rasteriser: what
// screenshots use, far quicker than SDL's software renderer. A frame's quads
// are gathered, then drawn in horizontal bands side by side on a few
// threads; every pixel still sees its quads in order, so the picture is the
// same as drawn in one go. The threads come from one pool (BandPool).
#include <vector>

#include "backends/draw/DrawTarget.h"
#include "backends/draw/Raster.h"

namespace win {

class SurfaceTarget final : public DrawTarget {
public:
    explicit SurfaceTarget(Bitmap* surface, std::size_t pictureBudget = PictureCache::kNoBudget);
    // Draws on another surface from the next frame on (the window was resized).
    void retarget(Bitmap* surface);
    PixelPoint size() const override { return {surface_->w, surface_->h}; }
    void clear() override;
    void clip(const PixelRect* rect) override;
    const Picture& picture(const std::string& file) override { return pictures_.get(file); }
    PictureCache& pictures() override { return pictures_; }
    void draw(const Picture* picture, Ink ink, const std::vector<Quad>& quads) override;
    void drawCanvas(Canvas& canvas, const Quad& quad) override;
    void finish() override;

private:
    struct Command {
        Texels texels;  // no surface: the quad's plain colour
        Quad quad;
        RasterOp op;
        PixelRect clip;
    };
    void drawBand(const PixelRect& band) const;
    void clearBand(const PixelRect& band) const;

    Bitmap* surface_;
    PixelRect clip_;
    PictureCache pictures_;
    std::vector<Command> commands_;
    bool cleared_ = false;
    // Pixels the frame's first quad paints over opaque, so need no clearing.
    PixelRect paintedOver_{};
};

}  // namespace win
