#pragma once
// The shop of the find-and-tap activity: six fruit kinds with fixed counts,
// the fifteen places on the shelves, and where the collected fruits sit in
// each kind's bag.
#include <array>
#include <numeric>

#include "engine/Geometry.h"

namespace findtap {

constexpr int kKinds = 6;
constexpr int kShelfFruits = 15;
constexpr int kFruitIds = 19;  // kinds are drawn from 1..19
constexpr int kMostOfAKind = 4;

// How many fruits of each kind entry stand on the shelves (and fill its bag).
constexpr std::array<int, kKinds> kKindCounts{4, 3, 3, 2, 1, 2};
static_assert(std::accumulate(kKindCounts.begin(), kKindCounts.end(), 0) == kShelfFruits);

constexpr int kindCount(int kind) { return kKindCounts[static_cast<std::size_t>(kind)]; }

// A shelf place; on a wide screen its x moves by `wideShift` times 110 (the
// left places outward to the left, the right ones to the right).
struct ShelfSlot {
    double x;
    float y;
    double wideShift;
};
constexpr double kWideShift = 110;
constexpr std::array<ShelfSlot, kShelfFruits> kShelfSlots{{
    {145.46, 346.29f, -1},   {115.72, 217.26f, -1},   {226.06, 107.7f, -0.5}, {280.76, 237.74f, -0.5},
    {364.23, 348.34f, 0},    {441.95, 218.29f, 0},    {379.59, 99.5f, 0},     {565.73, 340.14f, 0},
    {549.42, 104.62f, 0},    {639.62, 209.07f, 0},    {729.81, 336.05f, 0.5}, {874.7, 322.74f, 1},
    {807.53, 199.86f, 1},    {728.85, 94.38f, 0.5},   {907.32, 96.43f, 1},
}};

// Slot `slot` on a narrow or a wide screen (x worked out in double precision).
constexpr eng::Vec2 shelfSlot(int slot, bool wide) {
    const ShelfSlot& s = kShelfSlots[static_cast<std::size_t>(slot)];
    return {static_cast<float>(s.x + (wide ? s.wideShift * kWideShift : 0)), s.y};
}

// Where the collected fruits of each kind entry sit in its bag, in the bag
// picture's own space; the first kindCount entries of a row are used.
constexpr std::array<std::array<eng::Vec2, kMostOfAKind>, kKinds> kBagSpots{{
    {{{69, 89}, {118, 77}, {76, 54}, {113, 54}}},
    {{{70, 91}, {118, 82}, {92, 52}}},
    {{{70, 91}, {118, 82}, {92, 52}}},
    {{{71, 84}, {124, 66}}},
    {{{94, 77}}},
    {{{71, 84}, {124, 66}}},
}};

constexpr eng::Vec2 bagSpot(int kind, int fruit) {
    return kBagSpots[static_cast<std::size_t>(kind)][static_cast<std::size_t>(fruit)];
}

}  // namespace findtap
