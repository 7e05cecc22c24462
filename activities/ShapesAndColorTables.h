#pragma once
// The biscuit kitchen's fixed tables: where the dough, the rolling pin, the
// cutters, the six biscuits (on the dough and on the plate), the icing cones
// and the three children stand; how rolling flattens the dough; which child
// each biscuit is for; the names said aloud.
#include <array>
#include <string>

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
constexpr int kShapes = 4;

constexpr eng::Vec2 kDoughAt{469.78f, 424.96f};
constexpr eng::Vec2 kPinHome{482.25f, 76.8f};
constexpr std::array<eng::Vec2, kChildren> kCutterHomes{{{285.55f, 76.8f}, {472.74f, 76.8f}, {660.73f, 76.8f}}};
// Biscuit i (1-based) is cut from outline i on the dough and bakes on place i.
constexpr std::array<eng::Vec2, kBiscuits> kOutlines{{
    {283.63f, 553.98f}, {285.55f, 288.77f}, {438.12f, 425.98f},
    {555.18f, 583.68f}, {648.25f, 416.77f}, {562.85f, 256},
}};
constexpr eng::Vec2 kPlateAt{369.99f, 553.98f};
// The plate places are also where the oven's smoke rises.
constexpr std::array<eng::Vec2, kBiscuits> kPlatePlaces{{
    {207.83f, 633.86f}, {212.63f, 471.04f}, {334.49f, 550.91f},
    {455.39f, 628.74f}, {531.19f, 529.41f}, {425.64f, 444.42f},
}};
constexpr float kOnPlateScale = 0.8f;
constexpr std::array<eng::Vec2, kChildren> kConeHomes{{{823.84f, 624.64f}, {823.84f, 514.35f}, {823.84f, 388.64f}}};
constexpr float kConeScale = 0.8f;
// Cones wait, and go when every biscuit is iced, this far right of home.
constexpr eng::Vec2 kConeAway{1000, 0};
// The icing comes out this far left of the finger holding a cone.
constexpr eng::Vec2 kConeTip{-115, 0};

// Child d (index 0..2) stands on its feet at its rest point and eats at its
// mouth; it waits 1000 below until the biscuits are baked.
constexpr std::array<eng::Vec2, kChildren> kRestPoints{{{192, -50}, {492, -50}, {792, -50}}};
constexpr std::array<eng::Vec2, kChildren> kMouths{{{190.56f, 149.5f}, {473.62f, 147.46f}, {793.14f, 171.01f}}};
constexpr eng::Vec2 kChildWaiting{0, -1000};
// Child d as drawn on its picture, in pixels from the lower-left corner (the
// canvases leave room above the heads).
constexpr std::array<eng::Rect, kChildren> kChildFigures{{{8, 0, 224, 302}, {6, 0, 196, 288}, {4, 0, 234, 322}}};
// The wished-for biscuit on each child, from the middle of its picture.
constexpr std::array<eng::Vec2, kChildren> kWishOffsets{{{0, -75}, {5, -90}, {0, -75}}};
constexpr float kWishScale = 0.4f;
// The tip and the mouths are hit boxes of the timer picture at this scale.
constexpr float kMarkerScale = 0.7f;

// The child each biscuit is for: one for the first, three for the second,
// two for the third.
constexpr std::array<int, kBiscuits> kBiscuitChild{1, 2, 0, 1, 2, 1};

// The dough flattens as the pin rolls over it: at these counts of pin moves
// over the dough it takes the next picture, and after the last it is flat.
struct RollStage {
    int movesBefore;
    const char* picture;
};
constexpr std::array<RollStage, 4> kRollStages{{
    {14, "W4_SACDouge2.png"}, {29, "W4_SACDouge3.png"}, {44, "W4_SACDouge4.png"}, {59, "W4_SACDouge6.png"},
}};
constexpr int kFlatAfter = 74;
constexpr const char* kFlatDough = "W4_SACDouge7.png";

// Shapes 1..4 and colours 1..3, said when their cutter or cone is taken.
constexpr std::array<const char*, kShapes> kShapeVoices{"Star.mp3", "Heart.mp3", "Bear.mp3", "Round.mp3"};
constexpr std::array<const char*, kChildren> kColourVoices{"Red.mp3", "Blue.mp3", "purple.mp3"};

constexpr std::size_t slot(int oneBased) { return static_cast<std::size_t>(oneBased - 1); }

// The iced biscuit of a shape and a colour, also a child's wish.
inline std::string icedPicture(int shape, int colour) {
    return "W4_SACShapeColor" + std::to_string(shape) + "_" + std::to_string(colour) + ".png";
}

}  // namespace biscuits
