#pragma once
// The tracing activity opened on a fresh headless launch, with the child's
// moves as helpers: turn the valve, trace strokes through checkpoints, drag
// fruits, play whole rounds. Points are in the activity layer's space and
// are touched where the layer shows them, so wide screens work the same.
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

class TracingFixture : public gametest::ActivityFixture<W4_ShapeView> {
protected:
    const W4_ShapeView::Shape& shape() const {
        return W4_ShapeView::kShapes[static_cast<std::size_t>(view_->currentShape() - 1)];
    }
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
        for (int k = 0; k < W4_ShapeView::kCheckpointCount; ++k) n += painted(k) ? 1 : 0;
        return n;
    }

    // Touches the valve and waits until the outline may be traced.
    void turnValve() {
        tapLayer(W4_ShapeView::kValveSpot);
        wait(kValveToPaint + kFrame);
    }
    // Begins on checkpoint `first` (0-based), moves along the outline to
    // checkpoint `last` and, unless told otherwise, lifts the finger there.
    void stroke(int first, int last, bool lift = true) {
        touchLayer(eng::TouchPhase::Began, checkpointAt(first));
        for (int k = first; k < last; ++k) slide(checkpointAt(k), checkpointAt(k + 1), 4);
        if (lift) touchLayer(eng::TouchPhase::Ended, checkpointAt(last));
    }
    void traceAll() { stroke(0, W4_ShapeView::kCheckpointCount - 1); }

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
    void loadFruit(int k) { dragFruit(k, W4_ShapeView::kDropSpot); }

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
