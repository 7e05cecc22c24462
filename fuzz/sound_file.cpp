// The sound length reader: a length it gives is a finite one, never below 0.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "engine/Audio.h"
#include "fuzz/Scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto seconds = eng::soundSecondsFromFile(data, size);
    if (seconds) fuzz::require(std::isfinite(*seconds) && *seconds >= 0);
    return 0;
}
