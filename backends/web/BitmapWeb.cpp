// The browser's bitmaps are plain memory of ours; there is no renderer to
// upload them to.
#include <cstdlib>

#include "backends/draw/PixelTypes.h"

namespace win {

void BitmapDeleter::operator()(Bitmap* b) const {
    if (!b) return;
    std::free(b->pixels);
    delete b;
}

BitmapPtr makeBitmap(int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    void* pixels = std::calloc(static_cast<std::size_t>(width) * height, 4);
    if (!pixels) return nullptr;
    return BitmapPtr(new Bitmap{width, height, width * 4, pixels});
}

GpuTexturePtr uploadBitmap(GpuRenderer*, const Bitmap&, std::string& error) {
    error = "the web build draws every picture itself";
    return nullptr;
}

}  // namespace win
