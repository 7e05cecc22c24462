/*
 * Draws quads into a memory surface with the rasteriser, passing it the current clip each time,
 * since no renderer keeps that state.
 */
#include "SurfaceTarget.h"

#include "Raster.h"

namespace win {

void SurfaceTarget::clear() {
    clip(nullptr);
    SDL_FillRect(surface_, nullptr, 0xFF000000u);
}

void SurfaceTarget::clip(const SDL_Rect* rect) {
    const SDL_Rect all{0, 0, surface_->w, surface_->h};
    // No overlap must become an empty clip, not a full one: on an 800 wide surface, a rectangle
    // starting at x = 900 lets nothing through.
    if (!rect || !SDL_IntersectRect(rect, &all, &clip_)) clip_ = rect ? SDL_Rect{0, 0, 0, 0} : all;
}

void SurfaceTarget::draw(const Picture* picture, Ink ink, const std::vector<Quad>& quads) {
    if (picture && !picture->pixels) return;
    const Texels texels = picture ? picture->texels() : Texels{};
    for (const Quad& quad : quads) {
        // Chosen for each quad, so opaque ones are copied even when others in the batch need
        // blending.
        RasterOp op = RasterOp::Over;
        switch (ink) {
            case Ink::Normal:
                if (picture && picture->opaque && quad.color.a == 255) op = RasterOp::Copy;
                break;
            case Ink::Additive: op = RasterOp::Add; break;
            case Ink::Multiply: op = RasterOp::Modulate; break;
        }
        rasterQuad(*surface_, clip_, picture ? &texels : nullptr, quad, op);
    }
}

void SurfaceTarget::drawCanvas(Canvas& canvas, const Quad& quad) {
    const Texels texels{canvas.pixels(), nullptr};
    rasterQuad(*surface_, clip_, &texels, quad, RasterOp::Over);
}

}  // namespace win
