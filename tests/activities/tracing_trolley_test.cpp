// The trolley of the tracing activity (the kit's Trolley): it drives in while
// the water runs off and out when it is full, and its tyre rumble loops
// exactly while it drives, however the child hurries.
#include <set>

#include "tests/activities/tracing_fixture.h"

#include "screens/SettingPanel.h"

namespace tracingtest {
namespace {

struct Pace {
    const char* name;
    double loadAfter;  // seconds from the finished painting to the first load
};
// Patient: the trolley has arrived. Hasty: it is still rolling in and has to
// turn straight round.
constexpr Pace kPaces[] = {{"patient", kPaintingToShowers + kDrive + 0.5},
                           {"hasty", kPaintingToFruits + 0.1}};

class TracingTrolleyTest : public TracingFixture {
protected:
    // The rumble, the wheels and the trolley's drive go together, frame by frame.
    void checkTyres() {
        const bool driving = view().trolley().body()->isBusy();
        int loops = 0;
        for (const auto& loop : eng::Audio::instance().playingLoops())
            loops += loop.file == kTyre ? 1 : 0;
        ASSERT_LE(loops, 1) << "at " << now();
        EXPECT_EQ(loops == 1, driving) << "at " << now();
        EXPECT_EQ(view().trolley().rumbling(), driving) << "at " << now();
        for (const eng::Sprite* wheel : view().trolley().wheels())
            EXPECT_EQ(wheel->isBusy(), driving) << "at " << now();
    }
};

TEST_F(TracingTrolleyTest, TheTyreLoopStopsEveryTimeTheTrolleyStops) {
    for (const Pace& pace : kPaces) {
        SCOPED_TRACE(pace.name);
        open();
        everyFrame = [this] { checkTyres(); };
        for (int round = 0; round < 3; ++round) {
            SCOPED_TRACE(round);
            turnValve();
            traceAll();
            wait(pace.loadAfter);
            for (int k = 0; k < fruitCount(); ++k) loadFruit(k);
            wait(kDrive + 0.5);
            if (HasFatalFailure()) return;
        }
        everyFrame = nullptr;
        EXPECT_TRUE(view().completed());
        EXPECT_EQ(view().trolley().body()->position(), kTrolleyGone);

        // Every loop that started was stopped by its own handle.
        std::set<int> started;
        std::set<int> stopped;
        for (const auto& e : events()) {
            if (e.value("type", "") == "sfx" && e.value("file", "") == kTyre) {
                EXPECT_TRUE(e.value("loop", false));
                started.insert(e["id"].get<int>());
            }
            if (e.value("type", "") == "sfx_stop") stopped.insert(e["id"].get<int>());
        }
        EXPECT_EQ(started.size(), 6u);  // in and out, three times
        for (int id : started) EXPECT_TRUE(stopped.count(id)) << id;
    }
}

TEST_F(TracingTrolleyTest, ATrolleyFilledWhileRollingInTurnsRoundAndLeavesOnTime) {
    open();
    turnValve();
    traceAll();
    step(kPaintingToFruits + kFrame);
    const eng::Vec2 before = view().trolley().body()->position();
    ASSERT_LT(before.x, kTrolleyRest.x);  // still on its way in
    const int firstLoop = view().trolley().rumbleHandle();
    for (int k = 0; k < fruitCount(); ++k) loadFruit(k);
    const double full = now();
    EXPECT_NE(view().trolley().rumbleHandle(), firstLoop);
    EXPECT_EQ(sfx(kTyre).size(), 2u);
    for (const eng::Sprite* wheel : view().trolley().wheels()) EXPECT_EQ(wheel->numberOfRunningActions(), 1);

    step(kFrame);
    EXPECT_GT(view().trolley().body()->position().x, before.x);  // heading right at once
    stepTo(full + kDrive - kFrame);
    EXPECT_EQ(view().dotCounter(), 0);
    stepTo(full + kDrive + kFrame);
    EXPECT_EQ(view().trolley().body()->position(), kTrolleyGone);
    EXPECT_EQ(view().dotCounter(), 1);
    EXPECT_FALSE(view().trolley().rumbling());
    // The interrupted drive in does not come back to life.
    step(kDrive);
    EXPECT_EQ(view().trolley().body()->position(), kTrolleyGone);
    EXPECT_FALSE(view().trolley().body()->isBusy());
}

TEST_F(TracingTrolleyTest, AFruitIsLoadedAnywhereOnTheTrolleyAsItIsDrawn) {
    // The trolley at rest is drawn from x 7 to 1015 and y 12 to 283; a fruit
    // stands on its feet, so one let go at y 420 is clear of it.
    struct Drop {
        const char* name;
        eng::Vec2 at;
        bool loaded;
    };
    constexpr Drop kDrops[] = {
        {"on the wagon", {302, 159}, true},
        {"on the front, by the big wheels", {900, 150}, true},
        {"above the trolley", {600, 420}, false},
    };
    for (const Drop& d : kDrops) {
        SCOPED_TRACE(d.name);
        open();
        turnValve();
        traceAll();
        wait(kPaintingToShowers + kDrive + kFrame);
        clearEvents();
        dragFruit(0, d.at);
        EXPECT_EQ(view().placedCount(), d.loaded ? 1 : 0);
        EXPECT_EQ(sfx("ToolReturn.mp3").size(), d.loaded ? 0u : 1u);
    }
}

TEST_F(TracingTrolleyTest, LeavingTheActivityWhileTheTrolleyDrivesSilencesItsTyres) {
    open();
    turnValve();
    traceAll();
    step(kPaintingToShowers + 1.0);
    ASSERT_TRUE(view().trolley().rumbling());
    eng::Sprite* levelButton = view().panel()->levelButton();
    tap(levelButton);
    step(1.2);
    EXPECT_NE(layerClass(), "W4_ShapeView");
    EXPECT_FALSE(tyreLooping());
}

}  // namespace
}  // namespace tracingtest
