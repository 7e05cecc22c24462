#pragma once
// The three random sources, each seedable for repeatable runs.
#include <cstdint>

namespace eng {

// The device's 32-bit source: uniform over 0..2^32 - 1.
uint32_t deviceRandom();
void seedDeviceRandom(uint64_t seed);
// One draw of it as a real, by either of the two divisors in use:
// over 2^32, in [0, 1); over its largest value 2^32 - 1, in [0, 1].
double deviceRandomOver2Pow32();
double deviceRandomOverMax();

// POSIX srand48 / lrand48 semantics, exactly.
void seedRand48(long seed);
long rand48();

// The engine's shared uniform generator.
int randomInt(int lo, int hi);  // closed range
float random01();               // [0, 1)
void seedUniform(uint64_t seed);

void seedAll(uint64_t seed);

}  // namespace eng
