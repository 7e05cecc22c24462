#pragma once
// The pizza's fixed tables: the five groups of tools on the panel (two sauce
// bottles, then four toppings) with their homes and their places on the
// pizza, the cutting regions, the smoke of the oven and the two children.
#include <array>
#include <string>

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

constexpr const ToolGroup& groupOf(int step) { return kGroups[static_cast<std::size_t>(step - 1)]; }
inline std::string toolPicture(int step, int k) {
    return groupOf(step).picture + std::to_string(k) + ".png";
}

// Tools wait this far left of their homes until their step brings them on.
constexpr eng::Vec2 kToolsWaiting{-500, 0};

constexpr eng::Vec2 kPanelAt{70, 384};
constexpr eng::Vec2 kPanelAway{-500, 384};
constexpr eng::Vec2 kPizzaAt{537, 384};
constexpr eng::Vec2 kOutlinesAt{512, 384};
// A bottle poured on the dough stands this far below the pizza's centre.
constexpr eng::Vec2 kPouring{0, -100};

constexpr int kHalves = 2;
constexpr std::array<eng::Vec2, kHalves> kHalfHomes{{{484, 463}, {584, 323}}};

// The cutting stroke runs from the start region to the end region, along
// the line that parts the two halves.
constexpr const char* kRegionPicture = "W4_AngFruitUse2.png";
constexpr eng::Vec2 kCutStart{724, 629};
constexpr eng::Vec2 kCutEnd{310, 166};
constexpr float kCutRegionScale = 3;
// The baked pizza's round, about kPizzaAt: a half at its home shows its
// side of the cut of it.
constexpr float kPizzaRadius = 212;

constexpr std::array<eng::Vec2, 5> kSmokeSpots{{
    {529, 410}, {358, 265}, {358, 522}, {711, 514}, {680, 189},
}};

// Child c (1, 2) is kid picture kKidIds[c-1], stands at kKidRest[c-1] while
// eating and takes half c. Each waits 700 off its side of the screen.
constexpr std::array<int, kHalves> kKidIds{4, 1};
constexpr std::array<eng::Vec2, kHalves> kKidRest{{{201, -106}, {800, -106}}};
constexpr std::array<float, kHalves> kKidAway{-700, 700};
constexpr float kKidScale = 0.6f;
// Where the child takes a half, and where the half stands while eaten.
constexpr eng::Vec2 kMouth{0, 250};
constexpr eng::Vec2 kEatenHalf{25, 248};
// The small picture of the wanted half, from the centre of the child's picture.
constexpr std::array<eng::Vec2, kHalves> kWantedHalf{{{25, -135}, {28, -135}}};
constexpr float kWantedHalfScale = 0.18f;

constexpr std::size_t slot(int oneBased) { return static_cast<std::size_t>(oneBased - 1); }
constexpr eng::Vec2 mouthOf(int child) { return kKidRest[slot(child)] + kMouth; }

}  // namespace pizza
