// The decoders behind the header reader, as the game calls them: a picture
// they give is one the header announced, within the engine's limits.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "backends/draw/Decoded.h"
#include "engine/Pictures.h"
#include "fuzz/Scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        fuzz::setUp();
        win::prepareDecoding();
        return true;
    }();
    (void)ready;
    fuzz::writeAsset("input.png", std::string_view(reinterpret_cast<const char*>(data), size));
    const win::Decoded decoded = win::decodePicture(fuzz::scratchFolder() + "/input.png");
    fuzz::require((decoded.surface == nullptr) != decoded.error.empty());
    if (!decoded.surface) return 0;
    std::string why;
    const auto header = eng::usablePictureSize(data, size, why);
    fuzz::require(header.has_value());
    fuzz::require(decoded.surface->w == static_cast<int>(header->width) &&
                  decoded.surface->h == static_cast<int>(header->height));
    return 0;
}
