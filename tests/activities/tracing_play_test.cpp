// Whole games of the tracing activity: from a fresh launch through tile 15 of
// either chooser to the celebration and back, for several launch clocks
// (each draws its own order of shapes), and on a wide screen.
#include <set>

#include "tests/activities/tracing_fixture.h"

#include "engine/Button.h"
#include "screens/SettingPanel.h"
#include "tests/support/ThroughChooser.h"

namespace tracingtest {
namespace {

using gametest::kRoutes;
using gametest::kScreens;
using gametest::Route;
using gametest::ScreenCase;

// Both helpers use assertions that leave just the helper when they fail, so a caller has to check
// HasFatalFailure() after playToCelebration() before it goes on. expectCelebration() starts from
// the moment playToCelebration() ends, one frame after the third trolley's drive.
class TracingGameTest : public gametest::ThroughChooser<TracingFixture> {
protected:
    // playRound() returns a frame after the four-second drive, when the dot has been counted and,
    // after rounds 0 and 1, the next round has begun. That is why the index can be checked at the
    // top of each pass.
    void playToCelebration() {
        std::set<int> shapesSeen;
        for (int round = 0; round < 3; ++round) {
            SCOPED_TRACE(round);
            ASSERT_EQ(view().roundIndex(), round);
            shapesSeen.insert(view().currentShape());
            playRound();
            EXPECT_EQ(view().dotCounter(), round + 1);
        }
        // Three rounds and three different members mean that no shape came up twice.
        EXPECT_EQ(shapesSeen, (std::set<int>{1, 2, 3}));
    }

    void expectCelebration() {
        step(0.8);  // the last dot pops up
        EXPECT_TRUE(view().completed());
        EXPECT_EQ(sfx("ViewCompletionSound.mp3").size(), 1u);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(view().filledDot(k)->scale(), 1.0f) << k;
        for (int k = 0; k < 9; ++k) EXPECT_TRUE(view().celebration(k)->isActive()) << k;
        EXPECT_TRUE(view().panel()->levelButton()->isBusy());
        EXPECT_FALSE(tyreLooping());
        const auto missing = eventsOfType("missing_asset");
        // The message after << is evaluated only when the expectation fails, so front() is not
        // called on an empty list.
        EXPECT_TRUE(missing.empty()) << missing.front();
    }
};

TEST_F(TracingGameTest, PlaysFromTileFifteenOfEitherChooserToItsCelebrationAndBack) {
    for (const Route& route : kRoutes) {
        for (const ScreenCase& screen : kScreens) {
            for (double clock : gametest::wholeGameClocks()) {
                SCOPED_TRACE(testing::Message() << route.name << " " << screen.surface.width << " " << clock);
                Launch how;
                how.clock = clock;
                how.surface = screen.surface;
                openTile(route, how, 15);
                // An ASSERT inside openTile() does not end this test by itself; without the
                // return, the loop would play on with a scene that may not be there.
                if (HasFatalFailure()) return;
                playToCelebration();
                if (HasFatalFailure()) return;
                expectCelebration();

                // It stays, and ignores the child until the child leaves.
                clearEvents();
                // The valve is what starts a round. Three seconds outlast the 2.5 s it needs to
                // reach painting, and the events were cleared first because earlier taps logged
                // button.mp3 too.
                tapLayer(tracing::kValveSpot);
                step(3.0);
                EXPECT_TRUE(sfx("button.mp3").empty());
                EXPECT_EQ(view().roundIndex(), 2);
                EXPECT_EQ(view().dotCounter(), 3);
                EXPECT_EQ(layerClass(), "W4_ShapeView");

                tap(view().panel()->levelButton());
                step(1.1);
                EXPECT_EQ(layerClass(), route.chooserClass);
            }
        }
    }
}

TEST_F(TracingGameTest, PlaysToItsCelebrationForAnySeed) {
    // The seed also shifts the clock by its remainder modulo 97, here 1, 2 and 72 seconds, so the
    // order of shapes can differ as well.
    for (uint64_t seed : {1u, 99u, 123456u}) {
        SCOPED_TRACE(seed);
        Launch how;
        how.seed = seed;
        how.clock = gametest::localInstant(2026, 5, 1) + static_cast<double>(seed % 97);
        open(how);
        playToCelebration();
        if (HasFatalFailure()) return;
        expectCelebration();
    }
}

TEST_F(TracingGameTest, OnAWideScreenThePaintLayerStaysUnsqueezedAndTracingStillWorks) {
    Launch how;
    how.surface = {1366, 768};
    W4_ShapeView* v = open(how);
    ASSERT_TRUE(isIphone5);
    EXPECT_FLOAT_EQ(v->scaleX(), 0.8f);
    EXPECT_EQ(v->filledDot(0)->position(), eng::Vec2(975 + 110, 729));
    // Used before the first stroke and again after the round changes; a single stamp the second
    // time shows that the brush marks of the first shape are gone.
    auto expectBackgroundCopy = [&] {
        const auto& stamps = v->paintLayer()->stamps();
        ASSERT_EQ(stamps.size(), 1u);
        // Unscaled, centred on the layer, wherever the picture's bleed reaches.
        const eng::Size bg = v->background()->contentSize();
        EXPECT_EQ(stamps[0].transform.apply({0, 0}), eng::Vec2(512 - bg.width / 2, 0));
        EXPECT_EQ(stamps[0].transform.apply({bg.width, bg.height}), eng::Vec2(512 + bg.width / 2, 768));
    };
    expectBackgroundCopy();

    turnValve();
    // The finger stays down so the stamps can be read in mid-stroke. Checkpoints 0 to 4 are
    // crossed, hence five painted.
    stroke(0, 4, false);
    EXPECT_EQ(paintedCount(), 5);
    // The last stamp sits under the finger, in the layer's own space.
    const auto& stamps = v->paintLayer()->stamps();
    // The brush list runs from the newest point back toward the previous one and is drawn in that
    // order, so the two lists end on the same stamp, while front() stands on checkpoint 4.
    const eng::Stamp& last = stamps.back();
    const eng::Vec2 centre = last.transform.apply({last.size.width / 2, last.size.height / 2});
    const eng::Vec2 finger = v->brushStamps().back()->position();
    EXPECT_NEAR(centre.x, finger.x, 1e-2);
    EXPECT_NEAR(centre.y, finger.y, 1e-2);
    EXPECT_NEAR(v->brushStamps().front()->position().x, checkpointAt(4).x, 0.01);
    touchLayer(eng::TouchPhase::Ended, checkpointAt(4));

    // Traces from checkpoint 0 again, over the five already painted, and must still complete the
    // outline.
    paintAndLoad();
    wait(kDrive + kFrame);
    EXPECT_FLOAT_EQ(v->scaleX(), 0.8f);
    expectBackgroundCopy();  // the second shape's copy, drawn unsqueezed again
    playRound();
    playRound();
    expectCelebration();
}

}  // namespace
}  // namespace tracingtest
