/*
 * Replays a render texture's stamps onto a software surface and hands back a screen texture with
 * the result. update() compares the source's generation and stamp count with what is already
 * painted, so a call normally paints just the new stamps. Ordinary stamps go through SDL's
 * renderer, multiplying ones through multiply(), which reads and writes the surface's memory
 * itself. SDL queues its drawing, so the queue is flushed wherever the pixels are touched by hand.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/RenderTexture.h"

namespace win {

namespace {

// Adding 127 rounds to the nearest: 128 * 128 gives 16511 / 255 = 64. A factor of 255 returns the
// other value unchanged, which multiply() relies on.
Uint8 multiplied(Uint8 a, Uint8 b) { return static_cast<Uint8>((a * b + 127) / 255); }

Uint32 multiplied(Uint32 a, Uint32 b) {
    Uint32 out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        out |= Uint32{multiplied(Uint8(a >> shift), Uint8(b >> shift))} << shift;
    }
    return out;
}

// Pixels a quad can touch, clamped to the surface.
SDL_Rect coveredPixels(const eng::Affine& toPixels, eng::Size size, int width, int height) {
    const eng::Rect box = toPixels.applyRect({0, 0, size.width, size.height});
    // Rounded outwards, so a box from 10.3 to 20.2 takes columns 10 to 20, a width of 11. A box
    // wholly off the surface ends with width or height 0, not a negative one.
    const int x0 = std::max(0, static_cast<int>(std::floor(box.minX())));
    const int y0 = std::max(0, static_cast<int>(std::floor(box.minY())));
    const int x1 = std::min(width, static_cast<int>(std::ceil(box.maxX())));
    const int y1 = std::min(height, static_cast<int>(std::ceil(box.maxY())));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

Canvas::Canvas(SDL_Renderer* screen, int width, int height)
    : width_(width),
      height_(height),
      pixels_(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)),
      painter_(pixels_ ? SDL_CreateSoftwareRenderer(pixels_.get()) : nullptr),
      pictures_(painter_.get()),
      shown_(SDL_CreateTexture(screen, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width,
                               height)) {
    if (shown_) {
        SDL_SetTextureBlendMode(shown_.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(shown_.get(), SDL_ScaleModeLinear);
    }
}

SDL_Texture* Canvas::update(const eng::RenderTexture& source) {
    if (!painter_ || !shown_) return nullptr;
    const auto& stamps = source.stamps();
    // Stamps are taken as only ever appended within a generation. With 5 painted and 8 in the
    // list, stamps 5, 6 and 7 are painted; with 5 painted and 3 in the list, everything starts
    // again from the clear colour.
    if (!started_ || source.generation() != generation_ || stamps.size() < painted_) {
        clear(source.clearColor());
        started_ = true;
        generation_ = source.generation();
        painted_ = 0;
    }
    for (; painted_ < stamps.size(); ++painted_) {
        paint(stamps[painted_]);
        dirty_ = true;
    }
    if (dirty_) {
        SDL_RenderFlush(painter_.get());
        SDL_UpdateTexture(shown_.get(), nullptr, pixels_->pixels, pixels_->pitch);
        dirty_ = false;
    }
    return shown_.get();
}

void Canvas::clear(const eng::Color4& color) {
    const SDL_Color c = colorOf(color);
    // This bypasses painter_'s queue. update() flushes after any painting, so no older stamp is
    // left waiting to land on the cleared surface.
    SDL_FillRect(pixels_.get(), nullptr, SDL_MapRGBA(pixels_->format, c.r, c.g, c.b, c.a));
    dirty_ = true;
}

void Canvas::paint(const eng::Stamp& stamp) {
    const Picture& picture = pictures_.get(stamp.picture);
    if (!picture.texture) return;
    // Texture space has its origin at the lower left, one unit a pixel.
    const eng::Affine toPixels =
        eng::Affine{1, 0, 0, -1, 0, static_cast<float>(height_)} * stamp.transform;
    if (stamp.blend == eng::Blend::Multiply) {
        multiply(toPixels, stamp, picture);
        return;
    }
    // Set for each stamp, because multiply() leaves the same cached texture on SDL_BLENDMODE_NONE.
    SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
    mesh_.addQuad(toPixels, stamp.size, uvOf(stamp.textureRect, picture),
                  colorOf(stamp.color, stamp.opacity));
    mesh_.draw(painter_.get(), picture.texture);
}

// result = stamp · canvas, per channel, alpha included: where the stamp is
// transparent the canvas becomes transparent too. Outside the stamp's
// triangles the canvas stays as it was.
void Canvas::multiply(const eng::Affine& toPixels, const eng::Stamp& stamp,
                      const Picture& picture) {
    const SDL_Rect area = coveredPixels(toPixels, stamp.size, width_, height_);
    if (area.w == 0 || area.h == 0) return;
    // Earlier stamps may still be queued; they must reach the surface before it is copied into
    // under.
    SDL_RenderFlush(painter_.get());

    auto row = [&](int y) {
        return reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels_->pixels) + y * pixels_->pitch) +
               area.x;
    };
    std::vector<Uint32> under(static_cast<std::size_t>(area.w) * area.h);
    for (int y = 0; y < area.h; ++y) std::copy_n(row(area.y + y), area.w, &under[y * area.w]);

    // Paint the stamp alone over opaque white, which multiplies as one.
    SDL_FillRect(pixels_.get(), &area, 0xFFFFFFFF);
    // Without blending, the stamp's own alpha replaces the white's. Blended over opaque white, a
    // transparent stamp would come out opaque and could not clear the canvas.
    SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_NONE);
    mesh_.addQuad(toPixels, stamp.size, uvOf(stamp.textureRect, picture),
                  colorOf(stamp.color, stamp.opacity));
    mesh_.draw(painter_.get(), picture.texture);
    SDL_RenderFlush(painter_.get());

    for (int y = 0; y < area.h; ++y) {
        Uint32* out = row(area.y + y);
        // Pixels the triangles missed are still 0xFFFFFFFF here, so they get their old value back
        // exactly.
        for (int x = 0; x < area.w; ++x) out[x] = multiplied(out[x], under[y * area.w + x]);
    }
}

}  // namespace win
