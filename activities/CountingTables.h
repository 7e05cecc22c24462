#pragma once
// The round content the counting games share (Counting, and Comparing on its
// balance): fifteen fixed fruit groups of one to five fruits, three groups a
// round, one round per number 1..5, and how a group stands on its tray.
#include <algorithm>
#include <array>

#include "engine/Geometry.h"
#include "kit/DistinctDraw.h"

namespace counting {

constexpr int kNumbers = 5;       // the numbers asked, 1..5: one round each
constexpr int kTrays = 3;         // trays (and groups) on show in a round
constexpr int kGroups = kNumbers * kTrays;
constexpr int kFruitKinds = 26;   // group kinds are drawn from 1..26
constexpr int kMostFruits = 5;

// Fruits in each group, group 0 first.
constexpr std::array<int, kGroups> kGroupCounts{1, 2, 4, 5, 1, 2, 2, 3, 5, 5, 4, 3, 4, 2, 5};

// Group g always rides on tray g mod 3; number n shows groups 3(n-1) .. 3(n-1)+2.
constexpr int trayOfGroup(int group) { return group % kTrays; }
constexpr int groupShown(int number, int tray) { return kTrays * (number - 1) + tray; }
constexpr int fruitsOn(int number, int tray) {
    return kGroupCounts[static_cast<std::size_t>(groupShown(number, tray))];
}

// The tray whose group holds the asked number, for n = 1..5.
constexpr std::array<int, kNumbers> kCorrectTray{0, 2, 1, 1, 2};
constexpr int correctTrayFor(int number) {
    return kCorrectTray[static_cast<std::size_t>(number - 1)];
}

// Every round has exactly one tray with the asked number of fruits.
constexpr bool roundsHaveOneAnswer() {
    for (int n = 1; n <= kNumbers; ++n) {
        for (int tray = 0; tray < kTrays; ++tray) {
            if ((fruitsOn(n, tray) == n) != (tray == correctTrayFor(n))) return false;
        }
    }
    return true;
}
static_assert(roundsHaveOneAnswer());

// Where a fruit stands in its tray (the middle of its base, from the tray
// picture's lower-left corner); the front row covers the back row.
struct FruitSpot {
    eng::Vec2 at;
    bool inFront = false;
};
constexpr int kBackZ = 1;
constexpr int kFrontZ = 2;

constexpr FruitSpot back(float x, float y) { return {{x, y}, false}; }
constexpr FruitSpot front(float x, float y) { return {{x, y}, true}; }

// By count 1..5; a group of c fruits uses the first c spots of row c - 1.
constexpr std::array<std::array<FruitSpot, kMostFruits>, kMostFruits> kArrangements{{
    {back(30, 0)},
    {back(5, 0), back(55, 0)},
    {back(0, 0), back(30, 0), back(60, 0)},
    {back(-10, 20), front(15, 0), back(45, 20), front(70, 0)},
    {front(-30, 0), back(0, 20), front(30, 0), back(60, 20), front(90, 0)},
}};
constexpr const FruitSpot& spotOf(int count, int fruit) {
    return kArrangements[static_cast<std::size_t>(count - 1)][static_cast<std::size_t>(fruit)];
}

// One play's draw: fifteen different kinds, then the order of the numbers,
// each sequence from the 48-bit generator freshly seeded from the clock.
struct RoundDraw {
    std::array<int, kGroups> groupFruitIds{};
    std::array<int, kNumbers> targetOrder{};
};
inline RoundDraw drawRounds() {
    RoundDraw draw;
    const auto toIds = [](int drawn) { return drawn + 1; };
    reseedFromClock();
    const auto kinds = distinctDraw(kFruitKinds, kGroups);
    std::transform(kinds.begin(), kinds.end(), draw.groupFruitIds.begin(), toIds);
    reseedFromClock();
    const auto targets = distinctDraw(kNumbers, kNumbers);
    std::transform(targets.begin(), targets.end(), draw.targetOrder.begin(), toIds);
    return draw;
}

}  // namespace counting
