#pragma once
// What the activities' clock-seeded draws must give, worked out with the C
// library itself, and launches spread over time so each draws afresh.
#include <stdlib.h>

#include <cstdint>
#include <numeric>
#include <vector>

#include "tests/support/GameFixture.h"

namespace gametest {

// The C library's own srand48 / lrand48 and the partial shuffle: k distinct
// values of 0 .. n-1 in the order the draw takes them.
inline std::vector<int> referenceDraw(long seed, int n, int k) {
    srand48(seed);
    std::vector<int> list(static_cast<std::size_t>(n));
    std::iota(list.begin(), list.end(), 0);
    std::vector<int> drawn;
    for (int j = 0; j < k; ++j) {
        const auto r = static_cast<std::size_t>(lrand48() % (n - j));
        drawn.push_back(list[r]);
        list[r] = list[static_cast<std::size_t>(n - 1 - j)];
    }
    return drawn;
}

// Launch instants an hour and a few seconds apart, each with its own engine
// seed counted up from `firstSeed`.
inline std::vector<Launch> launchesOverTime(int count, uint64_t firstSeed) {
    std::vector<Launch> out;
    for (int k = 0; k < count; ++k) {
        Launch how;
        how.clock = localInstant(2026, 3, 2) + 3607.0 * k;
        how.seed = firstSeed + static_cast<uint64_t>(k);
        out.push_back(how);
    }
    return out;
}

}  // namespace gametest
