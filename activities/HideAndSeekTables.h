#pragma once
// What each hide-and-seek round's trolley carries, where its fruits are
// dropped, and how the trolley drives.
#include <array>

#include "engine/Geometry.h"

namespace hideandseek {

constexpr int kKinds = 3;           // round r asks for kind r
constexpr int kRounds = kKinds;
constexpr int kHiddenCount = 8;
constexpr int kMostPerKind = 3;

// A round's outlines stand on the trolley's slots (its own coordinates,
// anchored at the middle of their base); a fruit let go over outline k lands
// on slot k, and drop point k (layer coordinates) is where the hint ends and
// the sparkle bursts.
struct Round {
    int count;
    std::array<eng::Vec2, kMostPerKind> slots;
    std::array<eng::Vec2, kMostPerKind> drops;
};
constexpr std::array<Round, kRounds> kRoundTable{{
    {3, {{{172, 70}, {295, 70}, {415, 70}}}, {{{329, 152}, {451, 152}, {572, 150}}}},
    {2, {{{196, 70}, {338, 70}}}, {{{358, 140}, {500, 137}}}},
    {3, {{{172, 70}, {295, 70}, {425, 70}}}, {{{329, 152}, {451, 152}, {572, 150}}}},
}};

constexpr eng::Vec2 kTrolleyRest{416.05f, 119.81f};
constexpr float kTrolleyEnterFrom = 1500, kTrolleyExitBy = 1000;
constexpr float kTrolleyDriveTime = 4, kWheelTurn = 0.7f;

}  // namespace hideandseek
