/*
 * Records a frame's quads as commands and rasterises them onto a bitmap in finish(). Each command
 * keeps the clip that was in force when it was recorded, so later clip changes do not affect it.
 * Every band replays the full list over its own rows, so bands write to separate parts of the
 * surface. Commands refer to the pixels of pictures and canvases, which must therefore stay alive
 * until finish() is done.
 */
#include "backends/draw/SurfaceTarget.h"

#include <algorithm>

#include "backends/draw/BandPool.h"

namespace win {

SurfaceTarget::SurfaceTarget(Bitmap* surface, std::size_t pictureBudget)
    : surface_(surface), clip_{0, 0, surface->w, surface->h}, pictures_(nullptr, pictureBudget) {}

void SurfaceTarget::retarget(Bitmap* surface) {
    surface_ = surface;
    clip(nullptr);
}

void SurfaceTarget::clear() {
    commands_.clear();
    cleared_ = true;
    clip(nullptr);
}

void SurfaceTarget::clip(const PixelRect* rect) {
    const PixelRect all{0, 0, surface_->w, surface_->h};
    // Null means the whole surface, but a rectangle that misses the surface gives an empty clip,
    // so nothing is drawn.
    if (!rect || !intersect(*rect, all, clip_)) clip_ = rect ? PixelRect{0, 0, 0, 0} : all;
}

void SurfaceTarget::draw(const Picture* picture, Ink ink, const std::vector<Quad>& quads) {
    if (picture && !picture->pixels) return;
    const Texels texels = picture ? picture->texels() : Texels{};
    for (const Quad& quad : quads) {
        RasterOp op = RasterOp::Over;
        switch (ink) {
            case Ink::Normal:
                // Copying ignores what lies beneath, so it takes an opaque picture and full alpha;
                // otherwise the quad is blended.
                if (picture && picture->opaque && quad.color.a == 255) op = RasterOp::Copy;
                break;
            case Ink::Additive: op = RasterOp::Add; break;
            case Ink::Multiply: op = RasterOp::Modulate; break;
        }
        commands_.push_back({texels, quad, op, clip_});
    }
}

void SurfaceTarget::drawCanvas(Canvas& canvas, const Quad& quad) {
    commands_.push_back({{canvas.pixels(), nullptr}, quad, RasterOp::Over, clip_});
}

// The band black, but for what the first quad paints over anyway: a
// full-screen background spares writing the whole frame twice.
void SurfaceTarget::clearBand(const PixelRect& band) const {
    PixelRect over;
    if (!intersect(paintedOver_, band, over)) {
        fillBitmap(*surface_, &band, 0xFF000000u);
        return;
    }
    const int bandBottom = band.y + band.h, overBottom = over.y + over.h, overRight = over.x + over.w;
    // The strips above, below, left and right of the covered part. For a band of 100 x 50 covered
    // from x 10 to 90 over its full height, the first two have no height and two strips 10 wide
    // remain.
    const PixelRect around[] = {
        {band.x, band.y, band.w, over.y - band.y},
        {band.x, overBottom, band.w, bandBottom - overBottom},
        {band.x, over.y, over.x - band.x, over.h},
        {overRight, over.y, band.x + band.w - overRight, over.h},
    };
    for (const PixelRect& rect : around)
        if (rect.w > 0 && rect.h > 0) fillBitmap(*surface_, &rect, 0xFF000000u);
}

void SurfaceTarget::drawBand(const PixelRect& band) const {
    if (cleared_) clearBand(band);
    for (const Command& c : commands_) {
        PixelRect clip;
        if (!intersect(c.clip, band, clip)) continue;
        rasterQuad(*surface_, clip, c.texels.surface ? &c.texels : nullptr, c.quad, c.op);
    }
}

void SurfaceTarget::finish() {
    paintedOver_ = {};
    // Only the first command can stand in for clearing: nothing but the cleared black lies under
    // it.
    if (cleared_ && !commands_.empty() && commands_.front().op == RasterOp::Copy) {
        const Command& first = commands_.front();
        const Texels* texels = first.texels.surface ? &first.texels : nullptr;
        if (!intersect(surelyCovered(texels, first.quad), first.clip, paintedOver_)) paintedOver_ = {};
    }
    BandPool& pool = BandPool::shared();
    const int bands = std::min(pool.bands(), surface_->h);
    // Rounded up so that the bands reach the last row: 100 rows in 8 bands give seven of 13 and
    // one of 9.
    const int rows = (surface_->h + bands - 1) / bands;
    pool.run(bands, [&](int i) {
        const int top = i * rows;
        drawBand({0, top, surface_->w, std::min(rows, surface_->h - top)});
    });
    commands_.clear();
    cleared_ = false;
    pictures_.endFrame();
}

}  // namespace win
