/*
 * Keeps a bitmap in step with a render texture's growing list of stamps. update() paints only the
 * stamps added since its last call, and starts again from the clear colour when the generation
 * changes or the list has become shorter than what was painted.
 */
#include "backends/draw/Canvas.h"

#include "backends/draw/Raster.h"
#include "engine/RenderTexture.h"

namespace win {

Canvas::Canvas(int width, int height)
    : pixels_(makeBitmap(width, height)) {}

void Canvas::update(const eng::RenderTexture& source, PictureCache& pictures) {
    if (!pixels_) return;
    const auto& stamps = source.stamps();
    if (!started_ || source.generation() != generation_ || stamps.size() < painted_) {
        const Color8 c = colorOf(source.clearColor());
        fillBitmap(*pixels_, nullptr, pixelOf(c));
        started_ = true;
        generation_ = source.generation();
        painted_ = 0;
        ++revision_;
    }
    if (painted_ == stamps.size()) return;
    for (; painted_ < stamps.size(); ++painted_) paint(stamps[painted_], pictures);
    ++revision_;
}

void Canvas::paint(const eng::Stamp& stamp, PictureCache& pictures) {
    const Picture& picture = pictures.get(stamp.picture);
    // A cache made with a GPU renderer keeps no pixels in memory, so stamping needs one made
    // without. A skipped stamp still counts as painted.
    if (!picture.pixels) return;
    // Texture space has its origin at the lower left, one unit a pixel.
    const eng::Affine toPixels = eng::Affine{1, 0, 0, -1, 0, float(pixels_->h)} * stamp.transform;
    // On a canvas 100 high the flip takes y 0 to 100 and y 100 to 0.
    const Quad quad{toPixels, stamp.size, uvOf(stamp.textureRect, picture), colorOf(stamp.color, stamp.opacity)};
    const PixelRect all{0, 0, pixels_->w, pixels_->h};
    const Texels texels = picture.texels();
    rasterQuad(*pixels_, all, &texels, quad,
               stamp.blend == eng::Blend::Multiply ? RasterOp::Multiply : RasterOp::Over);
}

}  // namespace win
