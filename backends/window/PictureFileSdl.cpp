// Picture files read with SDL_image on the desktop.
#include <SDL_image.h>

#include "backends/draw/Decoded.h"

namespace win {

void prepareDecoding() { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); }

Decoded decodePicture(const std::string& path) {
    std::string why;
    const std::optional<PictureFile> file = readPictureFile(path, why);
    if (!file) return describe(nullptr, why);
    BitmapPtr loaded(IMG_Load_RW(SDL_RWFromConstMem(file->bytes.data(), static_cast<int>(file->bytes.size())), 1));
    // One pixel format for every picture: 32-bit ARGB copies and blends fast,
    // in SDL and in our own drawing.
    BitmapPtr bitmap(loaded ? SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0) : nullptr);
    std::string error = bitmap ? "" : SDL_GetError();
    return describe(std::move(bitmap), *file, std::move(error));
}

}  // namespace win
