#pragma once
// The sorting activity opened on a fresh headless launch, with the child's
// moves as helpers: wait for a belt fruit to come into view, pick it where
// it is drawn, carry it to a point and let go, load whole rounds. Points are
// in the activity layer's space and are touched where the layer shows them,
// so wide screens work the same.
#include <array>
#include <cmath>
#include <functional>
#include <string>

#include "activities/W4_SortingView.h"
#include "app/Helpers.h"
#include "engine/Audio.h"
#include "engine/Input.h"
#include "engine/Sprite.h"
#include "tests/support/ActivityFixture.h"

namespace sortingtest {

using gametest::Launch;
// The belt: a fruit waits at the start, then visits points 0 to 21 in
// order, point i 0.5 (i + 1) s after it set out; the last two lie beyond
// the right edge.
constexpr eng::Vec2 kBeltStart{-250, 273.41f};
constexpr std::array<eng::Vec2, 22> kBeltPath{{
    // along the top, from the left
    {-179.06f, 273.41f}, {-15.18f, 273.41f}, {68.7f, 273.41f}, {143.54f, 273.41f},
    // down the bend
    {160.82f, 200.7f}, {158.9f, 130.05f}, {158.9f, 68.44f},
    // along the bottom and out
    {229.9f, 68.44f}, {301.86f, 68.44f}, {373.83f, 68.44f}, {446.75f, 68.44f}, {516.8f, 68.44f},
    {588.76f, 68.44f}, {658.81f, 68.44f}, {727.89f, 68.44f}, {796.98f, 68.44f}, {866.06f, 68.44f},
    {935.15f, 68.44f}, {1004.23f, 68.44f}, {1071.4f, 68.44f}, {1233.77f, 68.44f}, {1333.77f, 68.44f},
}};
// When fruits 1..6 of a cycle set out.
constexpr std::array<double, 6> kLaunchTimes{0, 1.6, 3.2, 4.8, 6.4, 8.25};
// Where the left and the right car stand while they are loaded.
constexpr std::array<eng::Vec2, 2> kCarHomes{{{284.5f, 478.5f}, {772, 484.5f}}};
// Odd numbers bring the left car's kind, even ones the right car's.
constexpr int carFor(int number) { return number % 2 == 1 ? 0 : 1; }
// A drop counts where it meets the car as drawn: its 480-wide picture
// centred on the home, from 120 under the home up to the cab's roof (214).
constexpr eng::Rect kLeftCarDrop{44.5f, 358.5f, 480, 214};

// The activity's own clock.
constexpr double kDrive = 5.0;        // a car, either way
constexpr double kDotDelay = 0.3;     // from the cars' departure to the dot
constexpr double kCycle = 10.5;       // the belt sends six fruits every 10.5 s
constexpr double kLoadHold = 1.0;     // input off after a loaded fruit
constexpr double kReturnHold = 0.55;  // ... and while a fruit flies back
constexpr const char* kTyre = "TyreMoveSFX.mp3";
constexpr const char* kSparkleSound = "particles_sparkle_small 2.mp3";

inline std::string vocal(int id) { return "Fruit" + std::to_string(id) + "_Vocal.mp3"; }

class SortingFixture : public gametest::ActivityFixture<W4_SortingView> {
protected:
    // The belt and the cars set out with the scene's first frame, a frame
    // after the set-up.
    double firstFrame() const { return setUpTime() + kFrame; }
    double sinceFirstFrame() const { return now() - firstFrame(); }

    // --- touches in layer space -----------------------------------------------
    // Down at `from`, a few moves a frame apart, up at `to`.
    void carry(eng::Vec2 from, eng::Vec2 to) {
        touchLayer(eng::TouchPhase::Began, from);
        for (int k = 1; k <= 4; ++k) {
            step(kFrame);
            touchLayer(eng::TouchPhase::Moved, from + (to - from) * (static_cast<float>(k) / 4));
        }
        touchLayer(eng::TouchPhase::Ended, to);
    }

    // --- the belt -----------------------------------------------------------------
    eng::Sprite* fruit(int number) const { return view_->beltFruit(view_->roundNumber(), number); }
    static eng::Vec2 middle(const eng::Node* n) { return centre(n->boundingBox()); }
    // Shown, and drawn (squeezed or not) with its middle on the screen.
    static bool inView(const eng::Node* n) {
        const eng::Rect box = n->worldBox();
        return n->isVisible() && box.midX() >= 20 && box.midX() <= 1004 && box.midY() >= 0 &&
               box.midY() <= 768;
    }
    // Steps frame by frame until `seen` holds (true) or `within` seconds pass.
    bool waitFor(const std::function<bool()>& seen, double within) {
        const double end = now() + within;
        while (!seen()) {
            if (now() > end) return false;
            step(kFrame);
        }
        return true;
    }
    // Until fruit `number` of this round is on the screen, at least `fromX` along.
    bool waitForFruit(int number, float fromX = 0) {
        return waitFor([&] { return inView(fruit(number)) && fruit(number)->position().x >= fromX; },
                       2 * kCycle);
    }

    // --- the cars -------------------------------------------------------------------
    // A finger here drops the hanging copy well inside the car's drop rectangle.
    static eng::Vec2 dropPoint(int car) {
        return kCarHomes[static_cast<std::size_t>(car)] + eng::Vec2{65, 40};
    }
    // Picks fruit `number` where it is and lets it go over its own car.
    void loadFruit(int number) {
        ASSERT_TRUE(waitForFruit(number)) << "fruit " << number;
        carry(middle(fruit(number)), dropPoint(carFor(number)));
        step(kLoadHold + kFrame);
    }
    // Every fruit of a cycle into its car: both cars are full.
    void fillBothCars() {
        for (int number = 1; number <= 6; ++number) {
            loadFruit(number);
            if (testing::Test::HasFatalFailure()) return;
        }
    }
    // A round from its start until the next one has begun.
    void playRound() {
        fillBothCars();
        step(kDrive + kDotDelay);
    }

    static int tyreLoops() {
        int loops = 0;
        for (const auto& loop : eng::Audio::instance().playingLoops()) loops += loop.file == kTyre ? 1 : 0;
        return loops;
    }
};

}  // namespace sortingtest
