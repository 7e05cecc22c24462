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
#include "tests/support/ActivityFixture.h"
#include "tests/support/ClockDraw.h"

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

constexpr eng::Vec2 kRightPan{410, 515};  // the hint's end and the sparkle
constexpr eng::Vec2 kPanSeat{410, 535};   // an accepted group in the pan
constexpr eng::Vec2 kCartSeat{346, 33};   // the same group riding in the cart
constexpr eng::Vec2 kShopHome{405, 0};
// The stones' places in the left pan, in the beam's space.
constexpr eng::Vec2 kStoneSpots[5] = {{7, 96}, {7, 142}, {7, 181}, {7, 213}, {7, 237}};

class ComparingFixture : public gametest::ActivityFixture<W4_ComparingView> {
protected:
    // The cart has rolled in (1.5 s) and the last of five stones landed (1.7 s).
    static constexpr double kRoundReady = 1.7;
    // From the right drop to the next round: 2.1 s to the cart's exit, 2.1 s more.
    static constexpr double kRoundTurnover = 4.2;

    eng::Vec2 trayOnScreen(int j) const { return onScreen(view_->tray(j)->position()); }
    eng::Vec2 panOnScreen() const { return onScreen(kRightPan); }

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

};

}  // namespace comparingtest
