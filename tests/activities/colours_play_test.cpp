// Whole games of the colours activity: from a fresh launch through tile 14 of
// either chooser, on a narrow and a wide screen and for several launch
// clocks (each draws its own order of colours), to the celebration and back;
// and leaving in the middle, which silences everything it started.
#include <set>

#include "tests/activities/colours_fixture.h"

#include "screens/SettingPanel.h"
#include "tests/support/ThroughChooser.h"

namespace colourstest {
namespace {

using gametest::kRoutes;
using gametest::kScreens;
using gametest::Route;
using gametest::ScreenCase;

class ColoursGameTest : public gametest::ThroughChooser<ColoursFixture> {
protected:
    void playToCelebration() {
        std::set<int> coloursSeen;
        for (int round = 0; round < 3; ++round) {
            SCOPED_TRACE(round);
            ASSERT_EQ(view().roundIndex(), round);
            coloursSeen.insert(colour());
            fillTheBoxes();
            EXPECT_EQ(view().dotCounter(), round + 1);
            if (round < 2) step(2 * kDrive + kFrame);
        }
        EXPECT_EQ(coloursSeen, (std::set<int>{1, 2, 3}));
    }
    // Called as the last fruit has slid home.
    void expectCelebration() {
        EXPECT_TRUE(view().completed());
        EXPECT_EQ(sfx("ViewCompletionSound.mp3").size(), 1u);
        for (int k = 0; k < 9; ++k) EXPECT_TRUE(view().celebration(k)->isActive()) << k;
        EXPECT_TRUE(view().panel()->levelButton()->isBusy());
        // The trolley drives off with the last colour and stays away.
        step(kDrive);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(view().filledDot(k)->scale(), 1.0f) << k;
        EXPECT_EQ(view().trolley().body()->position(), kTrolleyGone);
        EXPECT_FALSE(tyreLooping());
        step(kDrive);
        EXPECT_EQ(view().trolley().body()->position(), kTrolleyGone);
        EXPECT_EQ(view().roundIndex(), 2);
        const auto missing = eventsOfType("missing_asset");
        EXPECT_TRUE(missing.empty()) << missing.front();
    }
};

TEST_F(ColoursGameTest, PlaysFromTileFourteenOfEitherChooserToItsCelebrationAndBack) {
    for (const Route& route : kRoutes) {
        for (const ScreenCase& screen : kScreens) {
            for (double clock : gametest::wholeGameClocks()) {
                SCOPED_TRACE(testing::Message() << route.name << " " << screen.surface.width << " " << clock);
                Launch how;
                how.clock = clock;
                how.surface = screen.surface;
                openTile(route, how, 14);
                if (HasFatalFailure()) return;
                EXPECT_FLOAT_EQ(view().scaleX(), screen.layerScaleX);
                EXPECT_EQ(view().filledDot(0)->position(), eng::Vec2(975 + screen.dotShift, 729));
                playToCelebration();
                if (HasFatalFailure()) return;
                expectCelebration();

                // It stays, and ignores the child until the child leaves.
                clearEvents();
                touchDown(colours::kBasketPlaces[0]);
                rub(3);
                lift();
                step(1.0);
                EXPECT_TRUE(sfx("button.mp3").empty());
                EXPECT_FALSE(view().shower()->isActive());
                EXPECT_EQ(view().heldPlace(), 0);

                tap(view().panel()->levelButton());
                step(1.1);
                EXPECT_EQ(layerClass(), route.chooserClass);
                if (!route.boardChooser) {
                    EXPECT_EQ(Open2Level, 15);
                }
            }
        }
    }
}

// Leaving while the trolley rumbles in: by the back key with a fruit under
// the running shower, or by the level button just after letting it go.
TEST_F(ColoursGameTest, LeavingMidWashSilencesTheTyresAndLeavesNothingRunning) {
    for (bool backKey : {false, true}) {
        SCOPED_TRACE(backKey ? "back key" : "level button");
        open();
        pickUp(1);
        rub(10);
        ASSERT_TRUE(view().shower()->isActive());
        ASSERT_TRUE(tyreLooping());
        if (backKey) {
            runtime().backKey(true);
            runtime().backKey(false);
        } else {
            lift();
            step(kReturn + kFrame);  // the fruit's slide home holds input off
            ASSERT_TRUE(tyreLooping());
            tap(view().panel()->levelButton());
        }
        step(1.2);
        EXPECT_NE(layerClass(), "W4_ColorView");
        EXPECT_FALSE(tyreLooping());
        EXPECT_TRUE(eng::Audio::instance().playingLoops().empty());
    }
}

}  // namespace
}  // namespace colourstest
