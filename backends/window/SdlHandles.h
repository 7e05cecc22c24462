#pragma once
// Owning handles for the SDL objects the backend keeps.
#include <SDL.h>

#include <memory>

#include "backends/draw/PixelTypes.h"

namespace win {

struct SdlDeleter {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};

// Surfaces and textures are the drawing's bitmaps and uploaded pictures.
using SurfacePtr = BitmapPtr;
using RendererPtr = std::unique_ptr<SDL_Renderer, SdlDeleter>;
using TexturePtr = GpuTexturePtr;
using WindowPtr = std::unique_ptr<SDL_Window, SdlDeleter>;

}  // namespace win
