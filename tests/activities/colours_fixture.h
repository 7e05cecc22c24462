#pragma once
// The colours activity opened on a fresh headless launch, with the child's
// moves as helpers: pick a basket fruit, rub it under the shower, drop it on
// a region, play whole rounds. Points are in the activity layer's space and
// are touched where the layer shows them, so wide screens work the same.
#include <array>
#include <string>

#include "activities/W4_ColorView.h"
#include "app/Helpers.h"
#include "engine/Audio.h"
#include "engine/Input.h"
#include "engine/Particles.h"
#include "engine/Sprite.h"
#include "tests/support/ActivityFixture.h"

namespace colourstest {

using gametest::Launch;

constexpr double kDrive = 4.0;  // the trolley, either way
constexpr double kReturn = 0.55;  // a released fruit slides home, input held off
constexpr int kMovesToClean = 50;
constexpr const char* kTyre = "TyreMoveSFX.mp3";
constexpr const char* kSparkleSound = "particles_sparkle_small 2.mp3";
// The middle of the shower area (lower left (231, 396), 100 by 150), where
// the hint ends.
constexpr eng::Vec2 kUnderShower{231 + 100 / 2, 396 + 150 / 2};
// The basket places A, B, C.
constexpr std::array<eng::Vec2, 3> kPlaces{{{817, 427}, {904, 438}, {767, 438}}};
// Drop region k takes the fruit of place k.
constexpr std::array<eng::Vec2, 3> kRegions{{{179, 200}, {417, 190}, {597, 185}}};
constexpr int kPlacedOpacity = 254;  // a box fruit that has been placed

// By colour 1..3, then by place A, B, C: the fruit, its scale in the basket,
// where it stands in its box (in the trolley's coordinates) and its scale there.
struct ColourFruit {
    int id;
    float basketScale;
    eng::Vec2 inBox;
    float boxScale;
};
constexpr ColourFruit kColourFruits[3][3] = {
    {{2, 0.6f, {178, 203}, 1}, {3, 0.6f, {416, 169}, 0.9f}, {4, 0.6f, {596, 153}, 0.6f}},
    {{6, 0.6f, {188, 210}, 1}, {12, 0.4f, {417, 170}, 0.5f}, {9, 0.4f, {597, 151}, 0.65f}},
    {{20, 0.7f, {187, 212}, 0.8f}, {18, 0.4f, {430, 173}, 0.5f}, {17, 0.4f, {596, 159}, 0.5f}},
};
inline eng::Vec2 placeOf(int place) { return kPlaces[static_cast<std::size_t>(place - 1)]; }
// Below the basket, right of every region and far from the shower: a fruit
// there is neither washed nor placed, and a straight way on from there to a
// region stays below the shower.
constexpr eng::Vec2 kAside{800, 260};
// The trolley comes in from 1500 to the left of its rest and leaves to 1500 right.
constexpr eng::Vec2 kTrolleyRest{481.3f, 158.72f};
constexpr eng::Vec2 kTrolleyGone{481.3f + 1500, 158.72f};

class ColoursFixture : public gametest::ActivityFixture<W4_ColorView> {
protected:
    int colour() const { return view_->currentColour(); }

    // --- touches in layer space ---------------------------------------------
    // A finger from `from` to `to` in `moves` even moves, one frame apart.
    void slide(eng::Vec2 from, eng::Vec2 to, int moves) {
        for (int i = 1; i <= moves; ++i) {
            touchLayer(eng::TouchPhase::Moved, from + (to - from) * (static_cast<float>(i) / moves));
            step(kFrame);
        }
    }

    eng::Sprite* basketFruit(int place) const { return view_->basketFruit(view_->currentColour(), place); }
    eng::Sprite* boxFruit(int place) const { return view_->boxFruit(view_->currentColour(), place); }
    int dustLeft(int place) const { return view_->dust(view_->currentColour(), place)->opacity(); }

    // Touches the fruit at basket place 1..3 and carries it aside, away from
    // the shower; the finger stays down.
    void pickUp(int place) {
        touchDown(pickPoint(place));
        moveTo(kAside);
    }
    void touchDown(eng::Vec2 at) {
        finger_ = at;
        touchLayer(eng::TouchPhase::Began, at);
    }
    // A point of the fruit at `place` that no fruit tested before it covers
    // (places are tested A, B, C, and neighbours overlap).
    eng::Vec2 pickPoint(int place) const {
        const eng::Rect box = basketFruit(place)->boundingBox();
        const eng::Vec2 candidates[] = {colours::kBasketPlaces[static_cast<std::size_t>(place - 1)],
                                        {box.minX() + 3, box.midY()}, {box.maxX() - 3, box.midY()}};
        for (eng::Vec2 p : candidates) {
            bool covered = false;
            for (int earlier = 1; earlier < place; ++earlier) {
                const eng::Sprite* other = basketFruit(earlier);
                covered = covered || (other->isVisible() && other->boundingBox().containsPoint(p));
            }
            if (!covered) return p;
        }
        return candidates[0];
    }
    // The held fruit moves `moves` times under the shower, rocking a unit to
    // and fro; each move washes.
    // With `quickly`, all of them within one frame, as a fast finger can.
    void rub(int moves, bool quickly = false) {
        for (int i = 0; i < moves; ++i) {
            finger_ = kUnderShower + eng::Vec2{static_cast<float>(i % 2), 0};
            touchLayer(eng::TouchPhase::Moved, finger_);
            if (!quickly) step(kFrame);
        }
        if (quickly) step(kFrame);
    }
    // The finger slides on to `to` in six moves.
    void moveTo(eng::Vec2 to) {
        slide(finger_, to, 6);
        finger_ = to;
    }
    // The finger lifts where it is.
    void lift() { touchLayer(eng::TouchPhase::Ended, finger_); }
    // Slides on to `to` and lifts the finger there.
    void dropAt(eng::Vec2 to) {
        moveTo(to);
        touchLayer(eng::TouchPhase::Ended, to);
    }
    static eng::Vec2 region(int k) { return kRegions[static_cast<std::size_t>(k - 1)]; }
    // Aside in one move, which washes no more, then onto region k.
    void dropOnRegion(int k) {
        jumpAside();
        dropAt(region(k));
    }
    void jumpAside() {
        finger_ = kAside;
        touchLayer(eng::TouchPhase::Moved, kAside);
        step(kFrame);
    }
    // The whole move that fills box `place`: pick, wash clean, drop, and
    // wait for the fruit's slide home.
    void placeFruit(int place, bool quickly = false) {
        pickUp(place);
        rub(kMovesToClean, quickly);
        dropOnRegion(place);
        step(kReturn + kFrame);
    }
    void fillTheBoxes() {
        for (int place = 1; place <= colours::kPlaceCount; ++place) placeFruit(place);
    }
    // Fills the boxes and waits until the trolley has come back for the next colour.
    void playRound() {
        fillTheBoxes();
        step(2 * kDrive + kFrame);
    }

    static bool tyreLooping() {
        for (const auto& loop : eng::Audio::instance().playingLoops())
            if (loop.file == kTyre) return true;
        return false;
    }

private:
    eng::Vec2 finger_{};
};

}  // namespace colourstest
