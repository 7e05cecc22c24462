#pragma once
// The sizes activity's rounds, and where its fruits are touched and dropped:
// their places on the road and each helicopter's cabin.
#include <array>

#include "engine/Geometry.h"

namespace sizes {

constexpr int kRounds = 3;
constexpr int kSizes = 3;  // size index 0 small, 1 medium, 2 large

struct Helicopter {
    float layerScale;  // about the centre of the design area
    float offset;      // x of its resting place (its layer's lower-left corner)
    float skyY;        // where it comes from and goes to, 1000 left or right
    float restY;
    float delay;       // before it flies in, and before it flies out
    int sizeIndex;     // the fruits it takes
    eng::Vec2 dropZone;  // in the activity layer: on its cabin
    std::array<eng::Vec2, kRounds> seats;  // in its own layer, one per round
    float seatScale;   // its own fruit's size less a little, to fit the cabin
    float idleSpread;  // seat fruits hop every 1.8 + idleSpread x u s
};
// In the order they are built: large, medium, small.
constexpr std::array<Helicopter, 3> kHelicopters{{
    {1.0f, 0, 1050, 50, 0.7f, 2, {492, 322}, {{{414, 246}, {498, 241}, {578, 239}}}, 0.37f, 0.7f},
    {0.8f, -270, 1000, 0, 1.4f, 1, {229, 289}, {{{425, 243}, {493, 246}, {576, 243}}}, 0.3f, 1.2f},
    {0.6f, 270, 950, -50, 0.0f, 0, {772, 260}, {{{412, 244}, {495, 249}, {567, 247}}}, 0.3f, 0.4f},
}};

// Fruit i on the road, by size index.
constexpr std::array<eng::Vec2, kSizes> kGroundSlots{
    {{383.42f, 80.05f}, {495.28f, 80.05f}, {628.1f, 80.05f}}};

}  // namespace sizes
