#pragma once
// Into an activity the way a child goes: a fresh launch, the home screen's
// play button, then whichever chooser the host names, and a tile of it.
#include <gtest/gtest.h>

#include <vector>

#include "screens/SubLevel2.h"
#include "support/GameFixture.h"

namespace gametest {

// The host's answer for which chooser to show, and the screen that runs then.
struct Route {
    const char* name;
    bool boardChooser;
    const char* chooserClass;
};
constexpr Route kRoutes[] = {{"board", true, "LevelScreen3"}, {"grid", false, "SubLevel2"}};

// The two screen shapes every activity is checked on: the dot row's shift and
// the layer's squeeze that each brings.
struct ScreenCase {
    eng::Size surface;
    float dotShift, layerScaleX;
};
constexpr ScreenCase kScreens[] = {{{1024, 768}, 0, 1.0f}, {{1280, 720}, 110, 0.8f}};

// The launch instants whole games are played at; each draws its own rounds.
inline std::vector<double> wholeGameClocks() {
    return {localInstant(2026, 3, 2), localInstant(2026, 7, 19, 16), localInstant(2027, 1, 5, 8)};
}

template <class Fixture>
class ThroughChooser : public Fixture {
protected:
    // Launches as `how` says, with the host naming the route's chooser, taps
    // play and waits until the chooser takes touches after its opening glide.
    void openChooser(const Route& route, Launch how) {
        how.host.boardChooser = route.boardChooser;
        this->launch(how);
        this->step(1.0);
        this->tap(this->findByFile("Main_Btn_1.png"));
        this->step(1.1);
        ASSERT_EQ(this->layerClass(), route.chooserClass);
        this->step(route.boardChooser ? 4.2 : 2.2);
    }
    // The board's tap area or the grid's tile for activity `k` of the running
    // chooser; nullptr when there is none.
    static eng::Node* chooserTile(const Route& route, int k) {
        if (!route.boardChooser) {
            auto* grid = dynamic_cast<SubLevel2*>(Fixture::layer());
            return grid ? grid->tile(k) : nullptr;
        }
        for (eng::Node* n : Fixture::findAllByFile("forTap.png"))
            if (n->tag() == k) return n;
        return nullptr;
    }
    // The tile for activity `k`, after swiping the chooser left, as a child
    // would, until it lies wholly on the screen; nullptr when there is none.
    eng::Node* swipeToTile(const Route& route, int k) {
        eng::Node* tile = chooserTile(route, k);
        for (int swipe = 0; tile && swipe < 20 && !whollyOnScreen(*tile); ++swipe) swipeLeft();
        return tile;
    }
    static bool whollyOnScreen(const eng::Node& n) {
        const eng::Rect box = n.worldBox();
        return box.minX() >= 0 && box.maxX() <= 1024 && box.minY() >= 0 && box.maxY() <= 768;
    }

private:
    void swipeLeft() {
        this->runtime().touch(eng::TouchPhase::Began, 900, 380);
        for (float x = 860; x >= 100; x -= 40) {
            this->runtime().touch(eng::TouchPhase::Moved, x, 380);
            this->step(Fixture::kFrame);
        }
        this->runtime().touch(eng::TouchPhase::Ended, 100, 380);
        this->step(0.3);
    }
};

}  // namespace gametest
