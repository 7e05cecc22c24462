#pragma once
// Into an activity the way a child goes: a fresh launch, the home screen's
// play button, then whichever chooser the host names, and a tile of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "activities/ActivityIndex.h"
#include "app/Globals.h"
#include "engine/Input.h"
#include "screens/SubLevel2.h"
#include "tests/support/GameFixture.h"

namespace gametest {

// The host's answer for which chooser to show, and the screen that runs then.
struct Route {
    const char* name;
    bool boardChooser;
    const char* chooserClass;
};
constexpr Route kRoutes[] = {{"board", true, "LevelScreen3"}, {"grid", false, "SubLevel2"}};

// Each chooser on a narrow and on a wide screen.
struct ScreenRoute : Route {
    eng::Size surface;
};
constexpr ScreenRoute kScreenRoutes[] = {
    {{"board", true, "LevelScreen3"}, {1024, 768}},
    {{"grid", false, "SubLevel2"}, {1024, 768}},
    {{"board, wide", true, "LevelScreen3"}, {1280, 720}},
    {{"grid, wide", false, "SubLevel2"}, {1280, 720}},
};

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
    // From a launch as `how` says, through the route's chooser, into activity
    // `k` by a tap on its tile brought into view: the index's class for `k`
    // runs, the tap's "Level_3_k" was sent, the grid chooser has marked the
    // next one, and the fixture holds the view.
    void openTile(const Route& route, const Launch& how, int k) {
        const ActivityEntry* entry = activityEntry(k);
        ASSERT_NE(entry, nullptr) << k;
        openChooser(route, how);
        if (this->HasFatalFailure()) return;
        eng::Node* tile = tileOnScreen(route, k);
        ASSERT_NE(tile, nullptr);
        this->clearEvents();
        this->tap(tile);
        this->step(1.2);
        ASSERT_EQ(this->layerClass(), entry->className);
        EXPECT_EQ(this->loggedEvents().at(0), "Level_3_" + std::to_string(k));
        if (!route.boardChooser) {
            EXPECT_EQ(Open2Level, k == kActivityCount ? 1 : k + 1);
        }
        ASSERT_NE(this->adoptRunningView(), nullptr);
    }
    // A launch at `clock` on the route's screen.
    static Launch launchAt(const ScreenRoute& route, double clock) {
        Launch how;
        how.clock = clock;
        how.surface = route.surface;
        return how;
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
    // The same, once the child has swiped it wholly across the screen, or as
    // far as the list goes (the first tiles overhang its start); nullptr when
    // its middle, where the tap lands, is not on the screen by then, or twenty
    // swipes towards the middle do not bring it.
    eng::Node* tileOnScreen(const Route& route, int k) {
        eng::Node* tile = chooserTile(route, k);
        bool listEnd = false;
        for (int swipe = 0; tile && swipe < 20 && !listEnd && !wholeAcross(*tile); ++swipe) {
            const float before = tile->worldBox().midX();
            swipeLeftBy(std::clamp(before - 512, -760.0f, 760.0f));
            listEnd = std::abs(tile->worldBox().midX() - before) < 1;
        }
        const bool broughtIn = tile && (listEnd || wholeAcross(*tile));
        return broughtIn && middleOnScreen(*tile) ? tile : nullptr;
    }
    static bool wholeAcross(const eng::Node& n) {
        const eng::Rect box = n.worldBox();
        return box.minX() >= 0 && box.maxX() <= 1024;
    }
    static bool middleOnScreen(const eng::Node& n) {
        const eng::Rect box = n.worldBox();
        return box.midX() >= 0 && box.midX() <= 1024 && box.midY() >= 0 && box.midY() <= 768;
    }
    // A finger across the middle of the screen, `distance` to the left (a
    // negative one to the right), 40 units a frame.
    void swipeLeftBy(float distance) {
        const float from = 512 + distance / 2, to = 512 - distance / 2;
        const float stepX = distance > 0 ? -40.0f : 40.0f;
        this->runtime().touch(eng::TouchPhase::Began, from, 380);
        for (float x = from; (x - to) * stepX < 0; x += stepX) {
            this->runtime().touch(eng::TouchPhase::Moved, x, 380);
            this->step(Fixture::kFrame);
        }
        this->runtime().touch(eng::TouchPhase::Ended, to, 380);
        this->step(0.3);
    }
};

}  // namespace gametest
