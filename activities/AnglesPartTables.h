#pragma once
// The pizza's steps and the five groups of tools on the panel (two sauce
// bottles, then four toppings) with their homes and their places on the
// pizza, and the smoke of the oven.
#include <array>

#include "engine/Geometry.h"

namespace pizza {

// The steps, in the only order they run.
enum Step {
    kSauceStep = 1,
    kMeatStep,
    kMushroomStep,
    kPineappleStep,
    kFruitStep,
    kBakingStep,
    kCuttingStep,
    kFeedingStep,
};

constexpr int kDots = 8;
constexpr int kToolSteps = kFruitStep;  // steps 1..5 drag tools from the panel
constexpr int kMostTools = 4;

// The tools of one step. Tool k (1-based) rests at homes[k-1] and belongs on
// places[k-1] of the pizza; sauce bottles have no place but the dough.
struct ToolGroup {
    const char* picture;  // + k + ".png"
    const char* outline;  // the rings of its places; nullptr for the sauces
    float panelScale;
    int count;
    std::array<eng::Vec2, kMostTools> homes;
    std::array<eng::Vec2, kMostTools> places;
};

constexpr std::array<ToolGroup, kToolSteps> kGroups{{
    {"W4_AngSauce", nullptr, 1.0f, 2, {{{70.62f, 471.04f}, {70.62f, 323.58f}}}, {}},
    {"W4_AngMeatUse", "W4_AngMeatShadow.png", 0.4f, 4,
     {{{68.7f, 497.66f}, {74.46f, 422.91f}, {73.5f, 347.14f}, {68.7f, 272.38f}}},
     {{{420, 520}, {657, 512}, {409, 305}, {657, 284}}}},
    {"W4_AngMashroomUse", "W4_AngMashroomShadow.png", 0.8f, 4,
     {{{68.7f, 497.66f}, {74.46f, 422.91f}, {73.5f, 347.14f}, {68.7f, 272.38f}}},
     {{{546, 562}, {358, 410}, {530, 231}, {697, 401}}}},
    {"W4_AngPineappleUse", "W4_AngPineappleShadow.png", 0.5f, 3,
     {{{71.58f, 480.18f}, {69.66f, 385.98f}, {69.66f, 290.74f}}},
     {{{452, 446}, {607, 453}, {532, 324}}}},
    {"W4_AngFruitUse", "W4_AngFruitShadow.png", 1.0f, 3,
     {{{70.62f, 485.38f}, {69.66f, 386.05f}, {72.54f, 290.82f}}},
     {{{530, 489}, {447, 358}, {633, 359}}}},
}};

// Where the rings of a step's places are drawn.
constexpr eng::Vec2 kOutlinesAt{512, 384};

constexpr int kHalves = 2;
constexpr std::array<eng::Vec2, 5> kSmokeSpots{{
    {529, 410}, {358, 265}, {358, 522}, {711, 514}, {680, 189},
}};

constexpr std::size_t slot(int oneBased) { return static_cast<std::size_t>(oneBased - 1); }

}  // namespace pizza
