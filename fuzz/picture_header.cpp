// The PNG and JPEG header reader: a size it gives is a whole, positive one.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "engine/Pictures.h"
#include "fuzz/Scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto found = eng::pictureSizeFromHeader(data, size);
    if (!found) return 0;
    for (float side : {found->width, found->height})
        fuzz::require(side >= 1 && side <= 2147483647.0f && side == std::floor(side));
    return 0;
}
