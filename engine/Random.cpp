#include "engine/Random.h"

#include <cstdint>
#include <random>
#include <utility>

namespace eng {

namespace {

// The device source: a 32-bit Mersenne Twister, whose output is defined
// bit for bit by the standard, so seeded runs repeat on every platform.
std::mt19937& deviceSource() {
    static std::mt19937 source{std::random_device{}()};
    return source;
}

// The 48-bit linear congruential generator of srand48 / lrand48. Unseeded it
// starts from 0, as the C library here does.
uint64_t rand48State = 0;
constexpr uint64_t kRand48Multiplier = 0x5DEECE66Dull;
constexpr uint64_t kRand48Increment = 0xB;
constexpr uint64_t kRand48Mask = (1ull << 48) - 1;

// The shared uniform generator: SplitMix64. Our own arithmetic rather than a
// standard distribution, whose results differ between standard libraries.
uint64_t uniformState = 0x9E3779B97F4A7C15ull;

uint64_t nextUniform() {
    uint64_t z = (uniformState += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

uint32_t deviceRandom() { return static_cast<uint32_t>(deviceSource()()); }

double deviceRandomOver2Pow32() { return static_cast<double>(deviceRandom()) * 0x1p-32; }

double deviceRandomOverMax() { return static_cast<double>(deviceRandom()) / 4294967295.0; }

void seedDeviceRandom(uint64_t seed) {
    std::seed_seq sequence{static_cast<uint32_t>(seed), static_cast<uint32_t>(seed >> 32)};
    deviceSource().seed(sequence);
}

void seedRand48(long seed) {
    rand48State = (static_cast<uint64_t>(static_cast<uint32_t>(seed)) << 16) | 0x330E;
}

long rand48() {
    rand48State = (kRand48Multiplier * rand48State + kRand48Increment) & kRand48Mask;
    return static_cast<long>(rand48State >> 17);
}

int randomInt(int lo, int hi) {
    if (lo > hi) std::swap(lo, hi);
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
    // Rejection keeps every value equally likely.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t draw;
    do {
        draw = nextUniform();
    } while (draw >= limit);
    return static_cast<int>(static_cast<int64_t>(lo) + static_cast<int64_t>(draw % span));
}

float random01() {
    // 24 random bits fill a float's mantissa exactly, so 1 is never reached.
    return static_cast<float>(nextUniform() >> 40) * (1.0f / 16777216.0f);
}

void seedUniform(uint64_t seed) { uniformState = seed; }

void seedAll(uint64_t seed) {
    seedDeviceRandom(seed);
    seedRand48(static_cast<long>(seed));
    seedUniform(seed);
}

}  // namespace eng
