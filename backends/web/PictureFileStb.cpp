// Picture files read with stb_image in the browser, into the same ARGB
// pixels SDL_image gives the desktop.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#include <stb/stb_image.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "backends/window/Decoded.h"

namespace win {

// stb_image needs no set-up before its first decode.
void prepareDecoding() {}

Decoded decodePicture(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Streambuf iterators leave the stream's state bits alone, so what this catches is a file that
    // did not open: failbit set, eofbit not. An empty file gets past here and fails in the
    // decoder.
    if (!in.good() && !in.eof()) return describe(nullptr, "cannot read " + path);
    int w = 0, h = 0, channels = 0;
    // The last argument forces four channels, so a picture without alpha arrives opaque and the
    // copy below can step by 4.
    stbi_uc* rgba = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!rgba) return describe(nullptr, stbi_failure_reason() ? stbi_failure_reason() : "unreadable picture");
    BitmapPtr bitmap = makeBitmap(w, h);
    if (bitmap) {
        for (int y = 0; y < h; ++y) {
            uint32_t* out = bitmapRow(*bitmap, y);
            // Decoded rows are packed without padding: at w = 100, row 2 starts at byte 800.
            const stbi_uc* p = rgba + static_cast<std::size_t>(y) * w * 4;
            for (int x = 0; x < w; ++x, p += 4) out[x] = argbOf({p[0], p[1], p[2], p[3]});
        }
    }
    // Reached with or without a bitmap, so the decoder's buffer is freed on both paths.
    stbi_image_free(rgba);
    return describe(std::move(bitmap), "no memory for the picture");
}

}  // namespace win
