#pragma once
// The sizes activity opened on a fresh headless launch, with the child's
// moves as helpers: drag a fruit of the current round to a helicopter, play
// a round, watch the car's tyres. Points are in the activity layer's space
// and are touched where the layer shows them, so wide screens work the same.
#include <array>
#include <functional>
#include <string>

#include "activities/W4_SizesView.h"
#include "app/Helpers.h"
#include "engine/Audio.h"
#include "engine/Input.h"
#include "engine/Sprite.h"
#include "tests/support/ClockDraw.h"
#include "tests/support/ActivityFixture.h"

namespace sizestest {

using gametest::Launch;
using View = W4_SizesView;

// The activity's own clock, from the start of a round.
constexpr double kCarArrives = 5;
constexpr double kFruitsReady = 6;      // a second after the car stopped
constexpr double kLastFruitLands = 6.6;
constexpr double kCarGone = 11;
// Where the car stops, where fruit i (by size index) sits in it, and where
// it stands on the road.
constexpr eng::Vec2 kCarHome{453, 100};
constexpr std::array<eng::Vec2, 3> kRideSpots{{{438.22f, 135.83f}, {371.87f, 127.64f}, {273.74f, 109.21f}}};
constexpr std::array<eng::Vec2, 3> kGroundSlots{{{383.42f, 80.05f}, {495.28f, 80.05f}, {628.1f, 80.05f}}};
// The car comes in from 1500 to the left of its stop and drives on to 2000
// right of it.
constexpr eng::Vec2 kCarStart{453 - 1500, 100}, kCarExit{453 + 2000, 100};
// The seats of the large, medium and small helicopter (in its own layer,
// seat 0, 1, 2) and the scale of the fruits in them.
struct Seats {
    std::array<eng::Vec2, 3> at;
    float fruitScale;
};
constexpr std::array<Seats, 3> kSeats{{
    {{{{414, 246}, {498, 241}, {578, 239}}}, 0.37f},
    {{{{425, 243}, {493, 246}, {576, 243}}}, 0.3f},
    {{{{412, 244}, {495, 249}, {567, 247}}}, 0.3f},
}};
inline eng::Vec2 groundSlot(int i) { return kGroundSlots[static_cast<std::size_t>(i)]; }
inline eng::Vec2 rideSpot(int i) { return kRideSpots[static_cast<std::size_t>(i)]; }
constexpr const char* kTyre = "TyreMoveSFX.mp3";
constexpr const char* kSparkleSound = "particles_sparkle_small 2.mp3";

inline std::string vocal(int kind) { return "Fruit" + std::to_string(kind) + "_Vocal.mp3"; }

inline int tyreLoops() {
    int loops = 0;
    for (const auto& loop : eng::Audio::instance().playingLoops()) loops += loop.file == kTyre ? 1 : 0;
    return loops;
}

class SizesFixture : public gametest::ActivityFixture<View> {
protected:
    // Since the current round's car set out: at the set-up for the first
    // round, with the last fruit seated for the others.
    double roundStart() const {
        const int round = view_->roundNumber();
        return round <= 1 ? setUpTime() : roundStarts_[static_cast<std::size_t>(round)];
    }
    double sinceRoundStart() const { return now() - roundStart(); }
    void stepToInRound(double t) { stepTo(roundStart() + t); }

    // Fruit of size index i of the current round.
    eng::Sprite* fruit(int i) const { return view_->carFruit(view_->roundNumber(), i); }
    eng::Vec2 fruitCentre(int i) const { return gametest::GameFixture::centre(fruit(i)->boundingBox()); }
    static eng::Vec2 zone(int sizeIndex) {
        return sizes::kHelicopters[static_cast<std::size_t>(View::helicopterFor(sizeIndex))].dropZone;
    }

    // --- touches in layer space ---------------------------------------------
    // Takes fruit i, slides it to `to` over a few frames and lets it go there.
    void dragFruit(int i, eng::Vec2 to) {
        const eng::Vec2 from = fruitCentre(i);
        touchLayer(eng::TouchPhase::Began, from);
        for (int k = 1; k <= 4; ++k) {
            step(kFrame);
            touchLayer(eng::TouchPhase::Moved, from + (to - from) * (static_cast<float>(k) / 4));
        }
        touchLayer(eng::TouchPhase::Ended, to);
    }
    void seatFruit(int i) { dragFruit(i, zone(i)); }

    // Steps until the current round's fruits can be picked up and all stand
    // in their places on the road; false if they never do.
    bool waitForFruits() {
        for (int frames = 0; frames < 12 * 60; ++frames) {
            bool ready = true;
            for (int i = 0; i < sizes::kSizes; ++i) {
                ready = ready && fruit(i)->opacity() == 255 &&
                        fruit(i)->position() == groundSlot(i);
            }
            if (ready) return true;
            step(kFrame);
        }
        return false;
    }
    // Seats the round's fruits small to large as soon as they can be picked
    // up; the next round (if any) starts with the last one.
    void playRound() {
        ASSERT_TRUE(waitForFruits());
        for (int i = 0; i < sizes::kSizes; ++i) seatFruit(i);
        roundStarts_[static_cast<std::size_t>(view_->roundNumber())] = now();
    }

private:
    std::array<double, sizes::kRounds + 1> roundStarts_{};  // by round number
};

}  // namespace sizestest
