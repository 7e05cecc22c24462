#pragma once
// The pattern activity's shelf and trolley: where the shelf fruits stand,
// where the row's places are, and where a dropped fruit is tested.
#include <array>

#include "engine/Geometry.h"
#include "kit/Trolley.h"

namespace pattern {

constexpr int kKinds = 3;      // one round each
constexpr int kColumns = 4;    // boxes on the shelf, places on the trolley
constexpr int kShelfFruits = kKinds * kColumns;
constexpr int kFruitKinds = 26;  // shelf ids are drawn from 1..26

// The boxes; shelf fruit k stands in column k % 4, 20 above where it
// comes back to after a wrong drop.
constexpr std::array<float, kColumns> kColumnX{130, 380, 630, 880};
constexpr float kBoxY = 440;
constexpr float kShelfFruitY = 460;
// The row's places on the trolley (its own space), and the fixed points
// of the layer a dropped fruit is tested against: where those places are
// once the trolley stands still.
constexpr std::array<eng::Vec2, kColumns> kSlots{{{180, 100}, {320, 100}, {530, 100}, {650, 100}}};
constexpr std::array<eng::Vec2, kColumns> kDropTargets{{{56, 196}, {193, 196}, {405, 196}, {525, 196}}};
constexpr TrolleyDrive kTrolleyDrive{.rest = {481.3f, 178.72f}};
// The riders stand on the trolley's deck (y 100), so its rail runs lower
// than where the shapes activity carries it: over their feet, under
// their faces.
constexpr eng::Vec2 kRailAt{607, 108};

}  // namespace pattern
