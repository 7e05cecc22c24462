#pragma once
// The counting activity opened on a fresh headless launch, with helpers to
// drag trays by touch and to read a round from the running tree.
#include <functional>
#include <string>
#include <vector>

#include "activities/W4_CountingView.h"
#include "app/Helpers.h"
#include "engine/Clock.h"
#include "engine/Input.h"
#include "engine/Sprite.h"
#include "tests/support/ActivityFixture.h"
#include "tests/support/ClockDraw.h"

namespace countingtest {

using gametest::Launch;

using gametest::referenceDraw;

// Where a tray is let go: at the mouth, and where the hint and the sparkle go.
constexpr eng::Vec2 kDropZoneAt{128.6f, 257.02f};

// Launch instants an hour and a few seconds apart, each with its own engine seed.
inline std::vector<Launch> launchesOverTime(int count) { return gametest::launchesOverTime(count, 200); }

inline int visibleChildren(const eng::Node* node) {
    int shown = 0;
    for (const eng::Node* child : node->children()) shown += child->isVisible() ? 1 : 0;
    return shown;
}

class CountingFixture : public gametest::ActivityFixture<W4_CountingView> {
protected:
    // The child has walked in (0.5 s) and the door opened 1 s later.
    static constexpr double kRoundReady = 1.5;
    // From an accepted drop to the next round's set-up: 0.2 + 0.8 + 0.15 + 0.5 s.
    static constexpr double kRoundTurnover = 1.65;

    eng::Vec2 trayOnScreen(int j) const { return onScreen(view_->tray(j)->position()); }
    eng::Vec2 mouthOnScreen() const { return onScreen(kDropZoneAt); }

    void dragTrayToMouth(int j) { drag(trayOnScreen(j), mouthOnScreen()); }

    int wrongTray() const { return (view_->correctTray() + 1) % counting::kTrays; }
    // Plays the round on screen now with the right tray and waits for the next.
    void solveRound() {
        dragTrayToMouth(view_->correctTray());
        step(kRoundTurnover + kFrame);
    }

};

}  // namespace countingtest
