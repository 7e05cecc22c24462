#pragma once
// The pixels of one render texture. Stamps are painted in software onto a
// surface of our own, so a multiplying stamp multiplies colour and alpha
// alike on every renderer (SDL's software renderer has no such blend), then
// the surface is uploaded to a texture of the screen's renderer.
#include <SDL.h>

#include <cstddef>

#include "Mesh.h"
#include "SdlHandles.h"
#include "TextureCache.h"

namespace eng {
class RenderTexture;
struct Stamp;
struct Color4;
}  // namespace eng

namespace win {

class Canvas {
public:
    Canvas(SDL_Renderer* screen, int width, int height);
    // Paints the stamps not painted yet (all of them after a clear) and
    // returns the texture to show; nullptr if SDL could not make it.
    SDL_Texture* update(const eng::RenderTexture& source);

private:
    void clear(const eng::Color4& color);
    void paint(const eng::Stamp& stamp);
    void multiply(const eng::Affine& toPixels, const eng::Stamp& stamp, const Picture& picture);

    int width_, height_;
    SurfacePtr pixels_;
    RendererPtr painter_;
    TextureCache pictures_;  // textures of painter_: declared after it, destroyed before it
    TexturePtr shown_;
    Mesh mesh_;
    bool started_ = false;
    unsigned generation_ = 0;
    std::size_t painted_ = 0;
    bool dirty_ = true;
};

}  // namespace win
