#pragma once
// Where the hide-and-seek fruits hide and peek, the scenery in front of
// them, and what each round's trolley carries.
#include <array>

#include "engine/Geometry.h"

namespace hideandseek {

constexpr int kKinds = 3;           // round r asks for kind r
constexpr int kRounds = kKinds;
constexpr int kHiddenCount = 8;
constexpr int kMostPerKind = 3;
constexpr int kFruitKinds = 26;     // kinds are drawn from ids 1..26

// Ids 1 to 8 and 11 are drawn at 0.6, every other one at 0.4 (outlines too).
constexpr float fruitScale(int id) { return (id >= 1 && id <= 8) || id == 11 ? 0.6f : 0.4f; }

// A hidden fruit moves from its hiding point to its peek point and back,
// for ever, after a first delay drawn from [delayMin, delayMax].
struct HidingPlace {
    int kind;    // 1..3
    int index;   // 1-based among the hidden fruits of its kind
    eng::Vec2 hide;
    eng::Vec2 peek;
    int z;
    float rotation;
    float delayMin, delayMax;
};
constexpr std::array<HidingPlace, kHiddenCount> kHidingPlaces{{
    {1, 1, {136, 222}, {206, 222}, 6, 30, 1.3f, 1.8f},
    {1, 2, {959, 238}, {929, 238}, 2, -30, 1.3f, 1.8f},
    {1, 3, {301, 577}, {301, 637}, 2, 0, 1.8f, 2.2f},
    {2, 1, {685, 222}, {635, 252}, 6, -30, 0.8f, 1.8f},
    {2, 2, {856, 464}, {906, 504}, 2, 30, 1.7f, 1.9f},
    {3, 1, {580, 410}, {530, 440}, 4, -30, 1.3f, 1.8f},
    {3, 2, {722, 569}, {772, 599}, 2, 30, 1.3f, 1.8f},
    {3, 3, {222, 377}, {172, 407}, 2, -50, 1.3f, 1.8f},
}};

// The order a touch tries the hiding places in (indexes of kHidingPlaces):
// kinds 1 and 3 in turn, fruit by fruit, then kind 2.
constexpr std::array<int, kHiddenCount> kPickOrder{0, 5, 1, 6, 2, 7, 3, 4};

// Scenery in front of (and one trunk behind) the hiding places.
struct Scenery {
    const char* picture;
    eng::Vec2 at;
    int z;
};
constexpr std::array<Scenery, 5> kScenery{{
    {"W4_HASBgItem1.png", {512, 384}, 3},
    {"W4_HASBgItem2.png", {512, 384}, 5},
    {"W4_HASBgItem3.png", {712, 213}, 7},
    {"W4_HASBgItem4.png", {121, 221}, 9},
    {"W4_HASBgItem5.png", {121, 221}, 1},
}};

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

// Every hidden fruit of a kind fills one slot of its round.
constexpr bool kindsFillTheirRounds() {
    for (int kind = 1; kind <= kKinds; ++kind) {
        int hidden = 0;
        for (const HidingPlace& p : kHidingPlaces) hidden += p.kind == kind ? 1 : 0;
        if (hidden != kRoundTable[static_cast<std::size_t>(kind - 1)].count) return false;
    }
    return true;
}
static_assert(kindsFillTheirRounds());

constexpr eng::Vec2 kTrolleyRest{416.05f, 119.81f};
constexpr float kTrolleyEnterFrom = 1500, kTrolleyExitBy = 1000;
constexpr float kTrolleyDriveTime = 4, kWheelTurn = 0.7f;

}  // namespace hideandseek
