/*
 * Draws a frame's quads through an SDL renderer, gathering the quads of one call into a mesh that
 * shares a single texture. A frame starts with clear, goes through clip, draw and drawCanvas in
 * painting order, and ends with finish. Canvases are painted in memory, so each keeps a texture
 * copy here that is refreshed when its revision changes.
 */
#include "backends/window/SdlTarget.h"

#include <algorithm>

namespace win {

namespace {

// The source colour multiplies the destination; the screen keeps its alpha.
SDL_BlendMode multiplyMode() {
    // Colour becomes source x destination: 0.5 over 0.8 leaves 0.4.
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_DST_COLOR, SDL_BLENDFACTOR_ZERO,
                                      SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO,
                                      SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
}

// One translucent quad is enough to make the whole batch blend, as the mode is set per texture,
// not per quad.
bool allOpaque(const std::vector<Quad>& quads) {
    return std::all_of(quads.begin(), quads.end(), [](const Quad& q) { return q.color.a == 255; });
}

}  // namespace

SDL_Point SdlTarget::size() const {
    SDL_Point size{0, 0};
    SDL_GetRendererOutputSize(renderer_, &size.x, &size.y);
    return size;
}

void SdlTarget::clear() {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
}

void SdlTarget::finish() {
    // SDL queues its draws; the queue is emptied before the cache learns that the frame is over.
    SDL_RenderFlush(renderer_);
    pictures_.endFrame();
}

void SdlTarget::clip(const SDL_Rect* rect) { SDL_RenderSetClipRect(renderer_, rect); }

void SdlTarget::draw(const Picture* picture, Ink ink, const std::vector<Quad>& quads) {
    // Leaves before the mesh is filled, so these quads cannot end up in a later draw.
    if (picture && !picture->texture) return;
    for (const Quad& quad : quads) mesh_.add(quad);
    if (!picture) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        mesh_.draw(renderer_, nullptr);
        return;
    }
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    switch (ink) {
        case Ink::Normal:
            // Copying an opaque picture at full opacity is the same, and quicker.
            if (picture->opaque && allOpaque(quads)) mode = SDL_BLENDMODE_NONE;
            break;
        case Ink::Additive: mode = SDL_BLENDMODE_ADD; break;
        case Ink::Multiply: mode = multiplyMode(); break;
    }
    // Renderers without custom blending (the software one) multiply with MOD.
    if (SDL_SetTextureBlendMode(picture->texture, mode) != 0)
        SDL_SetTextureBlendMode(picture->texture, SDL_BLENDMODE_MOD);
    mesh_.draw(renderer_, picture->texture);
}

void SdlTarget::drawCanvas(Canvas& canvas, const Quad& quad) {
    const SDL_Surface* pixels = canvas.pixels();
    auto& copy = canvas.screenCopy;
    // Created on first use and kept with the canvas. If creation fails, nothing is drawn and the
    // next call tries again.
    if (!copy.texture) {
        copy.texture.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STREAMING, pixels->w, pixels->h));
        if (!copy.texture) return;
        SDL_SetTextureBlendMode(copy.texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(copy.texture.get(), SDL_ScaleModeLinear);
        copy.revision = 0;
    }
    // A canvas that stays the same for 100 frames is uploaded once.
    if (copy.revision != canvas.revision()) {
        SDL_UpdateTexture(copy.texture.get(), nullptr, pixels->pixels, pixels->pitch);
        copy.revision = canvas.revision();
    }
    mesh_.add(quad);
    mesh_.draw(renderer_, copy.texture.get());
}

}  // namespace win
