#pragma once
// The comparing activity opened on a fresh headless launch, with the child's
// moves as helpers: take a group from its shelf by touch and let it go on
// the right pan or elsewhere. Points are in the activity layer's space and
// are touched where the layer shows them, so wide screens play the same.
#include <functional>
#include <string>
#include <vector>

#include "activities/W4_ComparingView.h"
#include "app/Helpers.h"
#include "engine/Clock.h"
#include "engine/Input.h"
#include "engine/Sprite.h"
#include "support/ClockDraw.h"
#include "support/GameFixture.h"

namespace comparingtest {

using gametest::Launch;
using gametest::referenceDraw;

// Launch instants an hour and a few seconds apart, each with its own engine seed.
inline std::vector<Launch> launchesOverTime(int count) { return gametest::launchesOverTime(count, 400); }

inline int visibleChildren(const eng::Node* node) {
    int shown = 0;
    for (const eng::Node* child : node->children()) shown += child->isVisible() ? 1 : 0;
    return shown;
}

// When stone j (0-based) of a round of n stones lands, after the round began.
inline double stoneLands(int n, int j) { return 0.3 * j + (n == 3 ? 0.3 : 0.5); }

constexpr const char* kSparkleSound = "particles_sparkle_small 2.mp3";
constexpr const char* kPraise[] = {"Welldone.mp3", "Grate.mp3", "Good Job.mp3"};

class ComparingFixture : public gametest::GameFixture {
protected:
    // The cart has rolled in (1.5 s) and the last of five stones landed (1.7 s).
    static constexpr double kRoundReady = 1.7;
    // From the right drop to the next round: 2.1 s to the cart's exit, 2.1 s more.
    static constexpr double kRoundTurnover = 4.2;

    W4_ComparingView* open(const Launch& how = {}) {
        launch(how);
        setUpTime_ = now();
        setUpClock_ = eng::now();
        replace(W4_ComparingView::createScene());
        step(kFrame);  // the replacement, then the touch registration
        clearEvents();
        view_ = dynamic_cast<W4_ComparingView*>(layer());
        return view_;
    }
    W4_ComparingView& view() { return *view_; }
    double setUpClock() const { return setUpClock_; }
    double sinceSetUp() const { return now() - setUpTime_; }
    void stepToSinceSetUp(double t) { stepTo(setUpTime_ + t); }
    static bool inputOn() { return eng::EventDispatcher::instance().isEnabled(); }

    eng::Vec2 onScreen(eng::Vec2 inLayer) const { return view_->convertToWorldSpace(inLayer); }
    eng::Vec2 trayOnScreen(int j) const { return onScreen(view_->tray(j)->position()); }
    eng::Vec2 panOnScreen() const { return onScreen(W4_ComparingView::kRightPan); }

    void touchDown(eng::Vec2 p) { runtime().touch(eng::TouchPhase::Began, p.x, p.y); }
    void touchMove(eng::Vec2 p) { runtime().touch(eng::TouchPhase::Moved, p.x, p.y); }
    void touchUp(eng::Vec2 p) { runtime().touch(eng::TouchPhase::Ended, p.x, p.y); }
    // Touch at `from`, slide to `to` over a few frames, lift there.
    void drag(eng::Vec2 from, eng::Vec2 to) {
        touchDown(from);
        for (int k = 1; k <= 4; ++k) {
            step(kFrame);
            touchMove(from + (to - from) * (static_cast<float>(k) / 4));
        }
        touchUp(to);
    }
    void dragTrayToPan(int j) { drag(trayOnScreen(j), panOnScreen()); }

    int wrongTray() const { return (view_->correctTray() + 1) % counting::kTrays; }
    // The round on screen now, won with the right group; waits for the next.
    void solveRound() {
        dragTrayToPan(view_->correctTray());
        step(kRoundTurnover + kFrame);
    }
    int praiseCount() {
        std::size_t n = 0;
        for (const char* voice : kPraise) n += sfx(voice).size();
        return static_cast<int>(n);
    }

    // Frame by frame: the first time since set-up `seen` holds, or -1.
    double firstTimeWhen(const std::function<bool()>& seen, double until) {
        while (sinceSetUp() < until) {
            if (seen()) return sinceSetUp();
            step(kFrame);
        }
        return -1;
    }

private:
    double setUpTime_ = 0;
    double setUpClock_ = 0;
    W4_ComparingView* view_ = nullptr;
};

}  // namespace comparingtest
