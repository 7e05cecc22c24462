#pragma once
// The tracing activity opened on a fresh headless launch, with the child's
// moves as helpers: turn the valve, trace strokes through checkpoints, drag
// fruits, play whole rounds. Points are in the activity layer's space and
// are touched where the layer shows them, so wide screens work the same.
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "activities/W4_ShapeView.h"
#include "app/Helpers.h"
#include "engine/Audio.h"
#include "engine/Input.h"
#include "engine/Particles.h"
#include "engine/RenderTexture.h"
#include "engine/Sprite.h"
#include "tests/support/ActivityFixture.h"

namespace tracingtest {

using gametest::Launch;

// The activity's own clock.
constexpr double kValveToPaint = 2.5;         // three turns, then the bubble's climb
constexpr double kPaintingToShowers = 2.0;    // the water runs along the top pipe
constexpr double kPaintingToFruits = 4.0;     // ... and the fruits drop 2 s later
constexpr double kDrive = 4.0;                // the trolley, either way
constexpr const char* kTyre = "TyreMoveSFX.mp3";
constexpr const char* kSparkleSound = "particles_sparkle_small 2.mp3";

// The steps of a round.
constexpr int kValveStep = 1, kPaintStep = 2, kLoadStep = 3;

constexpr eng::Vec2 kValve{975.64f, 137.48f};     // the bubble waits here too
constexpr eng::Vec2 kLoadingArea{302, 159};       // over the trolley
// The trolley comes in from 1500 to the left of its rest and leaves to 1500 right.
constexpr eng::Vec2 kTrolleyRest{481.3f, 148.72f};
constexpr eng::Vec2 kTrolleyStart{481.3f - 1500, 148.72f}, kTrolleyGone{481.3f + 1500, 148.72f};
constexpr std::array<eng::Vec2, 5> kShowers{{{104, 676}, {229, 693}, {380, 693}, {108, 665}, {319, 688}}};

// What each shape brings, by shape 1..3.
struct ShapeRound {
    int fruitId, fruitCount;
    float fruitScale;
    const char* voice;  // on pick-up
    // By fruit: where it stands, its shadow, its shower (1..5), its place on
    // the trolley (in the trolley's coordinates).
    std::array<eng::Vec2, 3> ground, shadows;
    std::array<int, 3> showers;
    std::array<eng::Vec2, 3> onTrolley;
    eng::Vec2 bubbleTarget;
};
constexpr std::array<ShapeRound, 3> kRounds{{
    {6, 3, 0.6f, "W4_ShapeSound1.mp3", {{{109, 330}, {242, 331}, {382, 330}}},
     {{{112, 335}, {245, 335}, {382, 335}}}, {1, 2, 3}, {{{642, 160}, {523, 160}, {275, 160}}}, {975.64f, 522}},
    {27, 3, 1, "W4_ShapeSound2.mp3", {{{110, 332}, {246, 332}, {384, 332}}},
     {{{112, 335}, {245, 335}, {382, 335}}}, {1, 2, 3}, {{{656, 174}, {522, 174}, {254, 174}}}, {955, 652}},
    {28, 2, 1, "W4_ShapeSound3.mp3", {{{120, 331}, {326, 335}}},
     {{{121, 335}, {335, 335}}}, {4, 5}, {{{570, 170}, {255, 170}}}, {971, 644}},
}};
inline const ShapeRound& roundOf(int shape) { return kRounds[static_cast<std::size_t>(shape - 1)]; }

// The eighteen checkpoints in tracing order: a row each, shapes 1, 2, 3.
constexpr int kCheckpoints = 18;
constexpr std::array<std::array<eng::Vec2, 3>, kCheckpoints> kCheckpointRows{{
    {{{905, 493}, {846, 636}, {885, 631}}}, {{{894, 445}, {858, 591}, {886, 580}}},
    {{{868, 406}, {871, 545}, {888, 524}}}, {{{832, 378}, {883, 503}, {888, 478}}},
    {{{790, 359}, {894, 457}, {883, 423}}}, {{{742, 357}, {898, 420}, {833, 421}}},
    {{{696, 372}, {854, 419}, {779, 421}}}, {{{657, 398}, {811, 420}, {727, 423}}},
    {{{630, 440}, {767, 420}, {669, 426}}}, {{{617, 486}, {724, 419}, {661, 483}}},
    {{{622, 542}, {679, 422}, {661, 535}}}, {{{648, 588}, {640, 422}, {660, 590}}},
    {{{686, 624}, {653, 470}, {663, 639}}}, {{{736, 640}, {666, 516}, {707, 644}}},
    {{{786, 642}, {679, 563}, {747, 643}}}, {{{832, 625}, {695, 621}, {784, 645}}},
    {{{868, 599}, {747, 646}, {808, 643}}}, {{{892, 560}, {785, 647}, {832, 644}}},
}};
// Checkpoint k (0-based) of `shape`.
inline eng::Vec2 designCheckpoint(int shape, int k) {
    return kCheckpointRows[static_cast<std::size_t>(k)][static_cast<std::size_t>(shape - 1)];
}

class TracingFixture : public gametest::ActivityFixture<W4_ShapeView> {
protected:
    const ShapeRound& shape() const { return roundOf(view_->currentShape()); }
    int fruitCount() const { return shape().fruitCount; }

    // --- touches in layer space ---------------------------------------------
    void tapLayer(eng::Vec2 p) {
        touchLayer(eng::TouchPhase::Began, p);
        touchLayer(eng::TouchPhase::Ended, p);
    }
    // A finger from `from` to `to` in `moves` even moves, one frame apart.
    void slide(eng::Vec2 from, eng::Vec2 to, int moves) {
        for (int i = 1; i <= moves; ++i) {
            touchLayer(eng::TouchPhase::Moved, from + (to - from) * (static_cast<float>(i) / moves));
            wait(kFrame);
        }
    }

    // Steps `seconds` of the child's play; with everyFrame set, frame by
    // frame, calling it after each.
    std::function<void()> everyFrame;
    void wait(double seconds) {
        if (!everyFrame) return step(seconds);
        const double end = now() + seconds - 1e-9;
        while (now() < end) {
            step(kFrame);
            everyFrame();
        }
    }

    eng::Vec2 checkpointAt(int k) const { return view_->checkpoint(k)->position(); }
    bool painted(int k) const { return view_->checkpoint(k)->opacity() == 150; }
    int paintedCount() const {
        int n = 0;
        for (int k = 0; k < kCheckpoints; ++k) n += painted(k) ? 1 : 0;
        return n;
    }

    // Touches the valve and waits until the outline may be traced.
    void turnValve() {
        tapLayer(tracing::kValveSpot);
        wait(kValveToPaint + kFrame);
    }
    // Begins on checkpoint `first` (0-based), moves along the outline to
    // checkpoint `last` and, unless told otherwise, lifts the finger there.
    void stroke(int first, int last, bool lift = true) {
        touchLayer(eng::TouchPhase::Began, checkpointAt(first));
        for (int k = first; k < last; ++k) slide(checkpointAt(k), checkpointAt(k + 1), 4);
        if (lift) touchLayer(eng::TouchPhase::Ended, checkpointAt(last));
    }
    void traceAll() { stroke(0, kCheckpoints - 1); }

    eng::Vec2 fruitCentre(int k) const {
        return gametest::GameFixture::centre(view_->groundFruit(view_->currentShape(), k)->boundingBox());
    }
    // Picks ground fruit k and lets it go at `to`.
    void dragFruit(int k, eng::Vec2 to) {
        const eng::Vec2 from = fruitCentre(k);
        touchLayer(eng::TouchPhase::Began, from);
        slide(from, to, 8);
        touchLayer(eng::TouchPhase::Ended, to);
    }
    void loadFruit(int k) { dragFruit(k, tracing::kDropSpot); }

    // Outline and fruits; stops when the last fruit is on the trolley.
    void paintAndLoad() {
        traceAll();
        wait(kPaintingToFruits + kFrame);
        for (int k = 0; k < fruitCount(); ++k) {
            loadFruit(k);
            wait(0.2);
        }
    }
    void playUntilLoaded() {
        turnValve();
        paintAndLoad();
    }
    // A whole round, up to the dot and the next round's start.
    void playRound() {
        playUntilLoaded();
        wait(kDrive + kFrame);
    }

    static bool tyreLooping() {
        for (const auto& loop : eng::Audio::instance().playingLoops())
            if (loop.file == kTyre) return true;
        return false;
    }
};

}  // namespace tracingtest
