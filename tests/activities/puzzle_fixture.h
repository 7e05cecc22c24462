#pragma once
// The puzzle activity opened on a fresh headless launch: the play's own
// numbers, kept here apart from the activity's copy, and helpers to tap the
// halves of the dishes as a child would, through the screen.
#include <array>
#include <string>
#include <vector>

#include "activities/W4_PuzzleView.h"
#include "app/Helpers.h"
#include "engine/Clock.h"
#include "engine/Input.h"
#include "engine/Sprite.h"
#include "tests/support/ActivityFixture.h"
#include "tests/support/ClockDraw.h"
#include "tests/support/DrawnMiddle.h"

namespace puzzletest {

using gametest::Launch;
using gametest::json;
using Half = W4_PuzzleView::Half;
constexpr Half kUpper = W4_PuzzleView::kUpper;
constexpr Half kLower = W4_PuzzleView::kLower;

struct PuzzleRow {
    int fruitId;
    float fruitScale;
    std::array<int, 2> targets;  // upper, lower
    eng::Vec2 pictureOffset;
    float idleSpread;
};
constexpr std::array<PuzzleRow, 9> kPuzzleRows{{
    {23, 0.8f, {3, 2}, {0, 0}, 0.7f},
    {7, 1.1f, {2, 3}, {0, 0}, 0.2f},
    {20, 1.1f, {2, 3}, {0, 0}, 0.2f},
    {4, 1.3f, {3, 2}, {-15, -50}, 0.7f},
    {17, 1.1f, {2, 3}, {-5, 20}, 0.2f},
    {26, 1.3f, {3, 2}, {-15, -50}, 0.7f},
    {24, 1.0f, {2, 3}, {0, 0}, 0.7f},
    {16, 1.0f, {2, 3}, {-5, -40}, 0.2f},
    {5, 1.3f, {3, 2}, {-15, -50}, 0.9f},
}};
inline const PuzzleRow& row(int p) { return kPuzzleRows.at(static_cast<std::size_t>(p - 1)); }

struct DishRow {
    eng::Vec2 centre, base;
    std::array<eng::Vec2, 2> zones;  // upper, lower: the middles of the card's halves
};
constexpr std::array<DishRow, 3> kDishRows{{
    {{262, 484}, {277, 534}, {{{259, 557}, {259, 415}}}},
    {{762, 484}, {777, 534}, {{{759, 557}, {759, 415}}}},
    {{512, 184}, {527, 234}, {{{509, 257}, {509, 115}}}},
}};
inline const DishRow& dishRow(int dish) { return kDishRows.at(static_cast<std::size_t>(dish)); }
// Every card lies this far from its dish's base point and draws its fruit on
// its middle; the living fruit stands there.
constexpr eng::Vec2 kCardFromBase{-18, -48};
inline eng::Vec2 cardMiddle(int dish) { return dishRow(dish).base + kCardFromBase; }
using gametest::drawnMiddle;
inline eng::Vec2 zoneCentre(Half half, int dish) { return dishRow(dish).zones[half]; }

inline std::string candidateFile(Half half, int p, int v) {
    return "W4_PZPuzzle" + std::to_string(p) + (half == kUpper ? "_UP" : "_DP") + std::to_string(v) + ".png";
}
inline std::string vocal(int id) { return "Fruit" + std::to_string(id) + "_Vocal.mp3"; }
inline const char* halfName(Half half) { return half == kUpper ? "upper" : "lower"; }

inline std::vector<Launch> launchesOverTime(int count) { return gametest::launchesOverTime(count, 600); }

class PuzzleFixture : public gametest::ActivityFixture<W4_PuzzleView> {
protected:
    static constexpr double kRoundChange = 2.0;


    // Where a point of the layer shows on the screen (the layer may be squeezed).
    void tapZone(Half half, int dish, int times = 1) {
        for (int k = 0; k < times; ++k) tapAt(onScreen(zoneCentre(half, dish)));
    }
    int puzzleOn(int dish) const { return view_->puzzleOnDish(dish); }
    // Taps a half of a dish on from the candidate it shows to the one that solves it.
    void tapToTarget(Half half, int dish) {
        const int p = puzzleOn(dish);
        tapZone(half, dish, (row(p).targets[half] - view_->variant(half, p) + 3) % 3);
    }
    void solveDish(int dish) {
        tapToTarget(kUpper, dish);
        tapToTarget(kLower, dish);
    }
    // Solves the three dishes and waits for the next round (or the celebration).
    void solveRound() {
        for (int dish = 0; dish < 3; ++dish) solveDish(dish);
        step(kRoundChange + kFrame);
    }
    std::vector<json> praise() {
        return eventsWhere([](const json& e) {
            const std::string f = e.value("file", "");
            return e.value("type", "") == "sfx" && (f == "Welldone.mp3" || f == "Grate.mp3" || f == "Good Job.mp3");
        });
    }

};

}  // namespace puzzletest
