/*
 * Checks the engine's random sources: the rand48 draws one by one against the C library, the
 * others by range, spread and repeatability. The generators keep their state between calls, so
 * every test seeds what it is about to draw from. The last two tests draw from all the sources in
 * one fixed pattern, so that two runs can be compared draw by draw.
 */
#include <climits>
#include <cstdlib>
#include <set>

#include <gtest/gtest.h>

#include "engine/Random.h"

namespace {

// srand48 uses only the low 32 bits of its seed, so the wider values check that the engine cuts
// them the same way: 0x1234567890 must act as 0x34567890.
constexpr long kSeeds[] = {0, 1, 42, -1, 123456789, 0x7fffffff, LONG_MAX, LONG_MIN, 0x1234567890L};

TEST(Rand48, MatchesTheCLibraryForEverySeed) {
    for (long seed : kSeeds) {
        ::srand48(seed);
        eng::seedRand48(seed);
        for (int i = 0; i < 2000; ++i) {
            const long expected = ::lrand48();
            ASSERT_EQ(eng::rand48(), expected) << "seed " << seed << " draw " << i;
        }
    }
}

TEST(Rand48, FollowsTheRecurrenceFromTheSeed) {
    // srand48(s): X0 = s << 16 | 0x330E; X1 = (0x5DEECE66D X0 + 0xB) mod 2^48; result X1 >> 17.
    eng::seedRand48(7);
    const unsigned long long x0 = (7ull << 16) | 0x330E;
    // For seed 7, x0 is 7 * 65536 + 13070 = 471822. The mask keeps 48 bits, and the shift by 17
    // leaves the 31 bits that are compared.
    const unsigned long long x1 = (0x5DEECE66Dull * x0 + 0xB) & ((1ull << 48) - 1);
    EXPECT_EQ(eng::rand48(), static_cast<long>(x1 >> 17));
}

TEST(UniformRandom, StaysInTheClosedRangeAndReachesBothEnds) {
    struct Range { int lo, hi; };
    constexpr Range kRanges[] = {{1, 2}, {0, 9}, {-3, 3}, {5, 5}, {9, 0}};
    eng::seedUniform(11);
    for (const Range r : kRanges) {
        // {9, 0} passes its ends in reverse, so they are put in order before the checks.
        const int lo = std::min(r.lo, r.hi), hi = std::max(r.lo, r.hi);
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int v = eng::randomInt(r.lo, r.hi);
            ASSERT_GE(v, lo);
            ASSERT_LE(v, hi);
            seen.insert(v);
        }
        // Ten values in 2000 draws make a missed one practically impossible; {5, 5} must give
        // exactly one.
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(hi - lo + 1)) << r.lo << ".." << r.hi;
    }
}

TEST(UniformRandom, WholeIntRangeIsSafe) {
    eng::seedUniform(3);
    bool negative = false, positive = false;
    for (int i = 0; i < 200; ++i) {
        // The count of values here is 2^32, which overflows a 32-bit int if worked out as hi - lo
        // + 1.
        const int v = eng::randomInt(INT_MIN, INT_MAX);
        negative |= v < 0;
        positive |= v > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST(UniformRandom, RealsFillTheHalfOpenUnitInterval) {
    eng::seedUniform(5);
    float lowest = 1, highest = 0;
    for (int i = 0; i < 20000; ++i) {
        const float v = eng::random01();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    }
    // About 20 of the 20000 draws should fall within 0.001 of each end.
    EXPECT_LT(lowest, 0.001f);
    EXPECT_GT(highest, 0.999f);
}

TEST(DeviceRandom, CoversAllThirtyTwoBits) {
    eng::seedDeviceRandom(9);
    uint32_t orBits = 0, andBits = 0xffffffffu;
    for (int i = 0; i < 200; ++i) {
        const uint32_t v = eng::deviceRandom();
        orBits |= v;
        andBits &= v;
    }
    // A bit stuck at 0 would stay clear in orBits, and one stuck at 1 would stay set in andBits.
    EXPECT_EQ(orBits, 0xffffffffu);
    EXPECT_EQ(andBits, 0u);
}

struct Draws {
    uint32_t device;
    long rand48;
    int uniform;
    float real;
    bool operator==(const Draws&) const = default;
};

std::vector<Draws> drawAll(int n) {
    std::vector<Draws> out;
    for (int i = 0; i < n; ++i) {
        // A braced list is evaluated left to right, so the sources are drawn in the same order on
        // each run.
        out.push_back({eng::deviceRandom(), eng::rand48(), eng::randomInt(0, 1000000), eng::random01()});
    }
    return out;
}

TEST(RandomSources, SameSeedRepeatsEverySource) {
    eng::seedAll(2024);
    const auto first = drawAll(50);
    eng::seedAll(2024);
    EXPECT_EQ(drawAll(50), first);
    eng::seedAll(2025);
    const auto other = drawAll(50);
    for (std::size_t i = 0; i < other.size(); ++i) {
        EXPECT_NE(other[i].device, first[i].device);
        EXPECT_NE(other[i].rand48, first[i].rand48);
        EXPECT_NE(other[i].real, first[i].real);
    }
}

TEST(RandomSources, EachSourceSeedsOnItsOwn) {
    eng::seedAll(1);
    const auto first = drawAll(10);
    eng::seedAll(1);
    eng::seedUniform(99);  // only the uniform generator changes
    const auto second = drawAll(10);
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(second[i].device, first[i].device);
        EXPECT_EQ(second[i].rand48, first[i].rand48);
        // random01 follows seedUniform, so it must differ while the other two sources repeat.
        EXPECT_NE(second[i].real, first[i].real);
    }
}

}  // namespace
