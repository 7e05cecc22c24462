// The desktop's bitmaps are SDL surfaces, uploaded to SDL's renderers.
#include "backends/draw/PixelTypes.h"

namespace win {

BitmapPtr makeBitmap(int width, int height) {
    return BitmapPtr(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
}

// On failure the returned pointer is empty and error holds SDL's reason; on success error is left
// as it was. The texture belongs to this renderer, so it has to be destroyed before it.
GpuTexturePtr uploadBitmap(GpuRenderer* renderer, const Bitmap& bitmap, std::string& error) {
    GpuTexturePtr texture(SDL_CreateTextureFromSurface(renderer, const_cast<Bitmap*>(&bitmap)));
    if (!texture) {
        error = SDL_GetError();
        return texture;
    }
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    return texture;
}

}  // namespace win
