#pragma once
// The sizes activity opened on a fresh headless launch, with the child's
// moves as helpers: drag a fruit of the current round to a helicopter, play
// a round, watch the car's tyres. Points are in the activity layer's space
// and are touched where the layer shows them, so wide screens work the same.
#include <functional>
#include <string>

#include "activities/W4_SizesView.h"
#include "app/Helpers.h"
#include "engine/Audio.h"
#include "engine/Clock.h"
#include "engine/Input.h"
#include "engine/Sprite.h"
#include "tests/support/ClockDraw.h"
#include "tests/support/GameFixture.h"

namespace sizestest {

using gametest::Launch;
using View = W4_SizesView;

// The activity's own clock, from the start of a round.
constexpr double kCarArrives = 5;
constexpr double kFruitsReady = 6;      // a second after the car stopped
constexpr double kLastFruitLands = 6.6;
constexpr double kCarGone = 11;
constexpr const char* kTyre = "TyreMoveSFX.mp3";
constexpr const char* kSparkleSound = "particles_sparkle_small 2.mp3";

inline std::string vocal(int kind) { return "Fruit" + std::to_string(kind) + "_Vocal.mp3"; }

inline int tyreLoops() {
    int loops = 0;
    for (const auto& loop : eng::Audio::instance().playingLoops()) loops += loop.file == kTyre ? 1 : 0;
    return loops;
}

class SizesFixture : public gametest::GameFixture {
protected:
    View* open(const Launch& how = {}) {
        launch(how);
        setUpClock_ = eng::now();
        setUpTime_ = roundStart_ = now();
        replace(View::createScene());
        step(kFrame);  // the replacement, then the touch registration
        clearEvents();
        view_ = dynamic_cast<View*>(layer());
        return view_;
    }
    // The activity a chooser has just opened.
    View* adoptRunningView() {
        view_ = dynamic_cast<View*>(layer());
        return view_;
    }
    View& view() { return *view_; }
    double setUpClock() const { return setUpClock_; }
    double sinceSetUp() const { return now() - setUpTime_; }
    void stepToSinceSetUp(double t) { stepTo(setUpTime_ + t); }
    // Since the current round's car set out.
    double sinceRoundStart() const { return now() - roundStart_; }
    void stepToInRound(double t) { stepTo(roundStart_ + t); }
    static bool inputOn() { return eng::EventDispatcher::instance().isEnabled(); }

    // Fruit of size index i of the current round.
    eng::Sprite* fruit(int i) const { return view_->carFruit(view_->roundNumber(), i); }
    eng::Vec2 fruitCentre(int i) const { return gametest::GameFixture::centre(fruit(i)->boundingBox()); }
    static eng::Vec2 zone(int sizeIndex) {
        return View::kHelicopters[static_cast<std::size_t>(View::helicopterFor(sizeIndex))].dropZone;
    }

    // --- touches in layer space ---------------------------------------------
    void touchLayer(eng::TouchPhase phase, eng::Vec2 p) {
        const eng::Vec2 w = view_->convertToWorldSpace(p);
        runtime().touch(phase, w.x, w.y);
    }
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
            for (int i = 0; i < View::kSizes; ++i) {
                ready = ready && fruit(i)->opacity() == 255 &&
                        fruit(i)->position() == View::kGroundSlots[static_cast<std::size_t>(i)];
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
        for (int i = 0; i < View::kSizes; ++i) seatFruit(i);
        roundStart_ = now();
    }

private:
    double setUpTime_ = 0;
    double setUpClock_ = 0;
    double roundStart_ = 0;
    View* view_ = nullptr;
};

}  // namespace sizestest
