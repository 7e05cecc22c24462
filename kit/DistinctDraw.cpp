/*
 * Picks distinct random numbers from the shared 48-bit generator; two reseeds within the same
 * second lead to the same draws.
 */
#include "kit/DistinctDraw.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/Clock.h"
#include "engine/Random.h"

void reseedFromClock() { eng::seedRand48(static_cast<long>(std::floor(eng::now()))); }

std::vector<int> distinctDraw(int n, int k) {
    n = std::max(n, 0);
    k = std::clamp(k, 0, n);
    std::vector<int> list(static_cast<std::size_t>(n));
    std::iota(list.begin(), list.end(), 0);
    std::vector<int> drawn;
    drawn.reserve(static_cast<std::size_t>(k));
    for (int j = 0; j < k; ++j) {
        // k never exceeds n, so the divisor stays at least 1.
        const auto r = static_cast<std::size_t>(eng::rand48() % (n - j));
        drawn.push_back(list[r]);
        // With n 5, drawing index 1 first yields 1 and moves 4 there; the next draw covers indices
        // 0..3.
        list[r] = list[static_cast<std::size_t>(n - 1 - j)];
    }
    return drawn;
}
