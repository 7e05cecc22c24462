// Whole sorting games from a fresh launch: through tile 9 of either chooser,
// on narrow and wide screens and at several launch clocks, to the
// celebration and back to the chooser.
#include "tests/activities/sorting_fixture.h"

#include "engine/Particles.h"
#include "screens/SettingPanel.h"
#include "tests/support/ThroughChooser.h"

namespace sortingtest {
namespace {

using gametest::kRoutes;
using gametest::kScreens;
using gametest::Route;
using gametest::ScreenCase;

using SortingGameTest = gametest::ThroughChooser<SortingFixture>;

TEST_F(SortingGameTest, PlaysFromTileNineOfEitherChooserToItsCelebrationAndBack) {
    for (const ScreenCase& screen : kScreens) {
        for (const Route& route : kRoutes) {
            for (double clock : gametest::wholeGameClocks()) {
                SCOPED_TRACE(testing::Message() << route.name << " " << screen.surface.width << " " << clock);
                Launch how;
                how.clock = clock;
                how.surface = screen.surface;
                openTile(route, how, 9);
                if (HasFatalFailure()) return;
                clearEvents();  // the rounds count only the activity's own sounds
                EXPECT_FLOAT_EQ(view().scaleX(), screen.layerScaleX);
                EXPECT_EQ(view().filledDot(0)->position(), eng::Vec2(975 + screen.dotShift, 729));

                // A wrong car first: oh-oh, and the fruit goes back to the belt.
                ASSERT_TRUE(waitForFruit(1, 300));
                carry(middle(fruit(1)), dropPoint(1));
                EXPECT_EQ(sfx("Oh_Oh.mp3").size(), 1u);
                EXPECT_EQ(sfx("ToolReturn.mp3").size(), 1u);
                step(kReturnHold + kFrame);
                for (int round = 1; round <= 3; ++round) {
                    SCOPED_TRACE(round);
                    ASSERT_EQ(view().roundNumber(), round);
                    playRound();
                    if (HasFatalFailure()) return;
                    EXPECT_EQ(view().dotCounter(), round);
                }
                step(0.8);  // the last dot has popped
                EXPECT_TRUE(view().completed());
                EXPECT_EQ(view().roundNumber(), 3);
                EXPECT_EQ(sfx("ViewCompletionSound.mp3").size(), 1u);
                for (int k = 0; k < 3; ++k) EXPECT_EQ(view().filledDot(k)->scale(), 1.0f) << k;
                for (int k = 0; k < 9; ++k) EXPECT_TRUE(view().celebration(k)->isActive()) << k;
                EXPECT_TRUE(view().panel()->levelButton()->isBusy());
                EXPECT_EQ(tyreLoops(), 0);
                const auto missing = eventsOfType("missing_asset");
                EXPECT_TRUE(missing.empty()) << missing.front();

                // The belt runs on, the cars stay away, and touches do nothing.
                clearEvents();
                for (eng::Vec2 p : {eng::Vec2{300, 68}, eng::Vec2{150, 273}, eng::Vec2{350, 560}})
                    carry(p, dropPoint(0));
                step(kCycle);
                EXPECT_TRUE(eventsOfType("sfx").empty());
                EXPECT_TRUE(view().beltTimer()->isBusy());
                EXPECT_EQ(view().car(0).body()->position().x, kCarHomes[0].x - 1500);
                EXPECT_EQ(view().dotCounter(), 3);

                tap(view().panel()->levelButton());
                step(1.1);
                EXPECT_EQ(layerClass(), route.chooserClass);
            }
        }
    }
}

}  // namespace
}  // namespace sortingtest
