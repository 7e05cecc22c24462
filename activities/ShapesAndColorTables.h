#pragma once
// Where the biscuit kitchen is played by touch: the dough and the rolling
// pin, the cutters, the six biscuits (on the dough and on the plate) and the
// icing cones.
#include <array>

#include "engine/Geometry.h"

namespace biscuits {

// The steps, in the only order they run.
enum Step {
    kRollingStep = 1,
    kCuttingStep,
    kBakingStep,
    kColouringStep,  // icing and handing out
};

// A dot for the rolling, one for the sixth cut, one for the sixth biscuit eaten.
constexpr int kDots = 3;
constexpr int kChildren = 3;  // also the number of cutters, cones and colours
constexpr int kBiscuits = 6;

constexpr eng::Vec2 kDoughAt{469.78f, 424.96f};
constexpr eng::Vec2 kPinHome{482.25f, 76.8f};
constexpr std::array<eng::Vec2, kChildren> kCutterHomes{{{285.55f, 76.8f}, {472.74f, 76.8f}, {660.73f, 76.8f}}};
// Biscuit i (1-based) is cut from outline i on the dough and bakes on place i.
constexpr std::array<eng::Vec2, kBiscuits> kOutlines{{
    {283.63f, 553.98f}, {285.55f, 288.77f}, {438.12f, 425.98f},
    {555.18f, 583.68f}, {648.25f, 416.77f}, {562.85f, 256},
}};
// The plate places are also where the oven's smoke rises.
constexpr std::array<eng::Vec2, kBiscuits> kPlatePlaces{{
    {207.83f, 633.86f}, {212.63f, 471.04f}, {334.49f, 550.91f},
    {455.39f, 628.74f}, {531.19f, 529.41f}, {425.64f, 444.42f},
}};
constexpr std::array<eng::Vec2, kChildren> kConeHomes{{{823.84f, 624.64f}, {823.84f, 514.35f}, {823.84f, 388.64f}}};
// The icing comes out this far left of the finger holding a cone.
constexpr eng::Vec2 kConeTip{-115, 0};

// The dough is flat after this many pin moves over it.
constexpr int kFlatAfter = 74;

constexpr std::size_t slot(int oneBased) { return static_cast<std::size_t>(oneBased - 1); }

}  // namespace biscuits
