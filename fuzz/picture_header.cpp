// The PNG and JPEG header reader: a size it gives is a whole, positive one,
// and a drawn box it reads lies inside that size.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "engine/Pictures.h"
#include "fuzz/Scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto found = eng::pictureSizeFromHeader(data, size);
    const auto drawn = eng::drawnBoxFromPng(data, size);
    fuzz::require(!drawn || found);
    if (!found) return 0;
    if (drawn)
        fuzz::require(drawn->minX() >= 0 && drawn->minY() >= 0 && drawn->size.width > 0 && drawn->size.height > 0 &&
                      drawn->maxX() <= found->width && drawn->maxY() <= found->height);
    for (float side : {found->width, found->height})
        fuzz::require(side >= 1 && side <= 2147483647.0f && side == std::floor(side));
    return 0;
}
