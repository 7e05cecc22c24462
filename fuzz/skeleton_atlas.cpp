// The skeleton atlas reader: what it accepts is a set of finite rectangles.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/Skeleton.h"
#include "fuzz/Scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    eng::SkeletonData parsed;
    std::string error;
    if (!eng::parseAtlas(text, parsed, error)) {
        // A refusal must carry a reason: returning false with an empty message aborts the run.
        fuzz::require(!error.empty());
        return 0;
    }
    for (const auto& [name, region] : parsed.regions) {
        const eng::Rect& r = region.rect;
        // Needed besides the sign check below, since an infinite width would pass >= 0.
        fuzz::require(std::isfinite(r.origin.x) && std::isfinite(r.origin.y) &&
                      std::isfinite(r.size.width) && std::isfinite(r.size.height));
        // Zero is allowed: a 0 x 0 region passes, a width of -1 aborts.
        fuzz::require(r.size.width >= 0 && r.size.height >= 0);
    }
    return 0;
}
