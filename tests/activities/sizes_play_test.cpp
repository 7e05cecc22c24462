// Whole games of the sizes activity from a fresh launch: through tile 5 of
// either chooser, on narrow and wide screens and for several launch clocks,
// to the celebration and back to the chooser.
#include "tests/activities/sizes_fixture.h"

#include "app/Globals.h"
#include "engine/Button.h"
#include "engine/Particles.h"
#include "screens/SettingPanel.h"
#include "tests/support/ThroughChooser.h"

namespace sizestest {
namespace {

using gametest::kScreenRoutes;
using Route = gametest::ScreenRoute;

using SizesGameTest = gametest::ThroughChooser<SizesFixture>;

TEST_F(SizesGameTest, PlaysFromTileFiveOfEitherChooserToItsCelebrationAndBack) {
    for (const Route& route : kScreenRoutes) {
        for (double clock : gametest::wholeGameClocks()) {
            SCOPED_TRACE(testing::Message() << route.name << " " << clock);
            openTile(route, launchAt(route, clock), 5);
            if (HasFatalFailure()) return;

            // A small fruit on the large helicopter first: oh-oh, and back.
            ASSERT_TRUE(waitForFruits());
            dragFruit(0, zone(2));
            EXPECT_EQ(sfx("Oh_Oh.mp3").size(), 1u);
            EXPECT_EQ(sfx("ToolReturn.mp3").size(), 1u);
            step(0.6);
            for (int round = 1; round <= 3; ++round) {
                SCOPED_TRACE(round);
                ASSERT_EQ(view().roundNumber(), round);
                playRound();
                if (HasFatalFailure()) return;
                EXPECT_EQ(view().dotCounter(), round);
                EXPECT_EQ(sfx(vocal(view().roundKind(round))).size(), 2u);  // the last one's comes next frame
            }
            step(1.0);
            for (int k = 0; k < 3; ++k) EXPECT_EQ(view().filledDot(k)->scale(), 1.0f) << k;
            for (int k = 0; k < 9; ++k) EXPECT_TRUE(view().celebration(k)->isActive()) << k;
            EXPECT_EQ(sfx("ViewCompletionSound.mp3").size(), 1u);
            EXPECT_TRUE(view().panel()->levelButton()->isBusy());
            for (View::HelicopterId h : {View::kLarge, View::kMedium, View::kSmall})
                for (int s = 0; s < 3; ++s) EXPECT_TRUE(view().seatFruit(h, s)->isVisible());
            const auto missing = eventsOfType("missing_asset");
            EXPECT_TRUE(missing.empty()) << missing.front();

            step(6.0);  // the helicopters and the car are gone
            tap(view().panel()->levelButton());
            step(1.1);
            EXPECT_EQ(layerClass(), route.chooserClass);
            EXPECT_EQ(tyreLoops(), 0);
        }
    }
}

}  // namespace
}  // namespace sizestest
