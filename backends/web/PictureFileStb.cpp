// Picture files read with stb_image in the browser: its bytes R, G, B, A
// are already the web's pixels.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#include <stb/stb_image.h>

#include <cstring>
#include <optional>
#include <string>

#include "backends/draw/Decoded.h"

namespace win {

// stb_image needs no setting up before its first decode.
void prepareDecoding() {}

Decoded decodePicture(const std::string& path) {
    std::string why;
    const std::optional<PictureFile> file = readPictureFile(path, why);
    if (!file) return describe(nullptr, why);
    int w = 0, h = 0, channels = 0;
    // The final 4 makes stb_image widen every picture to four channels, so a row is w * 4 bytes
    // whatever the file held; the file's own count lands in channels and goes unused.
    stbi_uc* rgba = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(file->bytes.data()),
                                          static_cast<int>(file->bytes.size()), &w, &h, &channels, 4);
    if (!rgba) return describe(nullptr, stbi_failure_reason() ? stbi_failure_reason() : "unreadable picture");
    BitmapPtr bitmap = makeBitmap(w, h);
    if (bitmap) {
        // The pixels are copied because BitmapDeleter releases a bitmap's with std::free, while
        // stb_image's buffer goes back through stbi_image_free.
        for (int y = 0; y < h; ++y)
            std::memcpy(bitmapRow(*bitmap, y), rgba + static_cast<std::size_t>(y) * w * 4, static_cast<std::size_t>(w) * 4);
    }
    stbi_image_free(rgba);
    return describe(std::move(bitmap), *file, "no memory for the picture");
}

}  // namespace win
