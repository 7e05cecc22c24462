// The silhouettes rounds: six kinds drawn from the clock, the shop laid out
// with the round's silhouettes on the shelves, the counter and the heap
// sliding in with the round's customer, the first hint, the dots and the
// wide-screen squeeze.
#include <cmath>
#include <set>

#include "tests/activities/silhouettes_fixture.h"
#include "tests/support/ThroughChooser.h"

#include "engine/Button.h"
#include "engine/Particles.h"
#include "kit/HintHelper.h"
#include "screens/SettingPanel.h"

namespace silhouettestest {
namespace {

using SilhouettesRoundTest = SilhouettesFixture;

// Each launch's kinds are compared with a reference draw made from the whole part of its set-up
// clock, so the same clock must give the same six kinds in the same order. The set of draws then
// shows that the clock really matters.
TEST_F(SilhouettesRoundTest, SixDifferentKindsAreDrawnFromTheClock) {
    std::set<std::vector<int>> draws;
    for (const Launch& how : gametest::launchesOverTime(20, 300)) {
        SCOPED_TRACE(how.clock);
        ASSERT_NE(open(how), nullptr);
        std::vector<int> kinds;
        for (int k = 1; k <= 6; ++k) kinds.push_back(view().kindId(k));
        // The reference draw counts from 0 and the fruit ids from 1, hence the step up below: a
        // drawn 0 is fruit 1, a drawn 25 is fruit 26.
        std::vector<int> expected = gametest::referenceDraw(static_cast<long>(std::floor(setUpClock())), 26, 6);
        for (int& id : expected) ++id;
        EXPECT_EQ(kinds, expected);
        EXPECT_EQ(std::set<int>(kinds.begin(), kinds.end()).size(), 6u);
        for (int id : kinds) EXPECT_TRUE(id >= 1 && id <= 26) << id;
        draws.insert(kinds);
    }
    // Two clocks may happen to draw alike, so the launches need not all differ; more than 15
    // different draws are enough.
    EXPECT_GT(draws.size(), 15u);
}

// A still piece of the shop: `at` is where it stands at set-up, before any slide, and `z` its
// drawing order among the view's children.
struct Placed {
    const char* file;
    eng::Vec2 at;
    int z;
};
// The layers interleave with what other tests and loops here expect: customers at 2 stand between
// the two backgrounds, silhouettes at 4 lie on the shelves, and waiting fruits at 16 fit between
// the two counter pieces. Changing one z here means checking all of these.
constexpr Placed kShop[] = {
    {"W4_SHBackBg.png", {512, 384}, 1},
    {"W4_SHBg.png", {512, 384}, 3},
    {"W4_SHShop1.png", {1825, 0}, 17},  // the front, over the waiting fruits
    {"W4_SHShop2.png", {1825, 0}, 15},
};

// Both rounds' sprites exist from the start, round 2's merely hidden, so this test can check the
// scales and places of all 18 fruits and silhouettes without playing.
TEST_F(SilhouettesRoundTest, TheShopWaitsWithTheFirstRoundsSilhouettesOnTheShelves) {
    open();
    for (const Placed& p : kShop) {
        SCOPED_TRACE(p.file);
        const auto all = findAllByFile(p.file);
        ASSERT_EQ(all.size(), 1u);
        EXPECT_EQ(all[0]->parent(), &view());
        // One frame into the counters' slide of 1000 in 1.5 s.
        const float slid = p.at.x > 1024 ? static_cast<float>(1000 * kFrame / 1.5) : 0;
        // Only pieces starting beyond x 1024 slide. With 60 frames a second one frame is 1000 / 60
        // / 1.5, about 11.1, so a counter is expected near 1813.9 while the backgrounds stay at
        // 512.
        EXPECT_NEAR(all[0]->position().x, p.at.x - slid, 0.01f);
        EXPECT_EQ(all[0]->position().y, p.at.y);
        EXPECT_EQ(all[0]->scaleX(), 1.0f);
        EXPECT_EQ(all[0]->localZOrder(), p.z);
    }
    for (int round = 1; round <= 2; ++round) {
        for (int row = 1; row <= 3; ++row) {
            const int k = kindAt(round, row);
            for (int size = 0; size < 3; ++size) {
                SCOPED_TRACE(testing::Message() << "round " << round << " row " << row << " size " << size);
                const eng::Sprite* s = view().silhouette(k, size);
                const eng::Sprite* f = view().fruit(k, size);
                EXPECT_EQ(s->file(), "FruitShadow_" + std::to_string(view().kindId(k)) + "_1.png");
                EXPECT_EQ(f->file(), "Fruit_" + std::to_string(view().kindId(k)) + "_1.png");
                // One silhouette breaks the shared slot table: the small one in round 2's top row
                // sits 3 higher, 582.49 + 3 = 585.49.
                const bool raised = round == 2 && row == 1 && size == 0;
                EXPECT_EQ(s->position(), raised ? eng::Vec2(116.68f, 585.49f) : slotPoint(row, size));
                EXPECT_EQ(s->isVisible(), round == 1);
                EXPECT_EQ(s->localZOrder(), 4);
                // A fruit and its silhouette must share scale and anchor. With the anchor at the
                // middle of the base, equal positions make the fruit cover its silhouette exactly,
                // which is why drops aim at the slot point.
                for (const eng::Sprite* n : {s, f}) {
                    EXPECT_EQ(n->scaleX(), kScales[size]);
                    EXPECT_EQ(n->scaleY(), kScales[size]);
                    EXPECT_EQ(n->anchorPoint(), eng::Vec2(0.5f, 0));
                }
                EXPECT_EQ(f->isVisible(), round == 1);
                if (round == 1) {
                    EXPECT_EQ(f->opacity(), 255);
                    EXPECT_EQ(f->localZOrder(), 16);
                    EXPECT_EQ(f->position().y, counterSpot(row, size).y);
                    EXPECT_GT(f->position().x, counterSpot(row, size).x);  // on its way in
                }
            }
        }
    }
    EXPECT_EQ(view().roundNumber(), 1);
    EXPECT_EQ(view().placedCount(), 0);
    EXPECT_EQ(view().heldFruit(), 0);
}

// The moments are taken from the set-up: the customer is in place just after 0.5 s, the slide is
// half done at 0.75 s, and the counter and heap rest at 1.5 s.
TEST_F(SilhouettesRoundTest, TheCounterSlidesInWithTheHeapAndTheCustomerWalksIn) {
    open();
    const int who = view().customerOfRound(1);
    const eng::Sprite* customer = view().customer(who);
    stepToSinceSetUp(0.5 + kFrame);
    EXPECT_EQ(customer->position(), eng::Vec2(865, 243));
    stepToSinceSetUp(0.75);
    // Fruits and counters slide together, 1000 to the left in 1.5 s.
    const float counterX = view().counter(1)->position().x;
    EXPECT_GT(counterX, 825);
    EXPECT_LT(counterX, 1825);
    // The counter's distance still to go, counterX - 825, must also be each fruit's distance from
    // its own spot. A heap that slid at another pace would drift across the counter.
    for (int row = 1; row <= 3; ++row)
        for (int size = 0; size < 3; ++size)
            EXPECT_NEAR(fruit(row, size)->position().x - counterSpot(row, size).x, counterX - 825, 0.01f);
    stepToSinceSetUp(kRoundReady + kFrame);
    for (int n = 1; n <= 2; ++n) EXPECT_EQ(view().counter(n)->position(), eng::Vec2(825, 0));
    for (int row = 1; row <= 3; ++row)
        for (int size = 0; size < 3; ++size) EXPECT_EQ(fruit(row, size)->position(), counterSpot(row, size));
    // Customers who are not served this round keep waiting off the right edge at 1865.
    for (int n = 1; n <= 4; ++n) {
        if (n != who) {
            EXPECT_EQ(view().customer(n)->position(), eng::Vec2(1865, 243)) << n;
        }
    }
}

TEST_F(SilhouettesRoundTest, CustomersStandBehindTheShopFrontAndEachRoundHasItsOwn) {
    std::set<int> first, second;
    for (const Launch& how : gametest::launchesOverTime(12, 400)) {
        SCOPED_TRACE(how.clock);
        open(how);
        first.insert(view().customerOfRound(1));
        second.insert(view().customerOfRound(2));
        for (int n = 1; n <= 4; ++n) {
            const eng::Sprite* c = view().customer(n);
            EXPECT_EQ(c->file(), "W4_SHKid" + std::to_string(n) + "_1.png");
            EXPECT_EQ(c->anchorPoint(), eng::Vec2(0.5f, 0));
            EXPECT_EQ(c->localZOrder(), 2);
            ASSERT_EQ(c->children().size(), 1u);
            EXPECT_EQ(c->children()[0]->file(), "W4_SHKid" + std::to_string(n) + "_2.png");
            EXPECT_TRUE(c->isBusy());  // breathing
        }
    }
    // Equality asks for both customers of each pair to turn up over the launches, not just for the
    // numbers to be in range, so the spread of clocks above matters. The pairs do not overlap, so
    // no customer comes twice in a game.
    EXPECT_EQ(first, (std::set<int>{1, 2}));
    EXPECT_EQ(second, (std::set<int>{3, 4}));
}

TEST_F(SilhouettesRoundTest, LetsStartThenTheHandSlidesFromTheBigFruitToItsSilhouette) {
    open();
    const eng::Sprite* hand = view().hintLayer()->hand(0);
    // Stopping a frame before and a frame after pins the voice to 0.5 s without relying on the
    // exact frame; the hand's 1.5 s is bracketed the same way.
    stepToSinceSetUp(0.5 - kFrame);
    EXPECT_TRUE(sfx("Lets Start.mp3").empty());
    stepToSinceSetUp(0.5 + kFrame);
    EXPECT_EQ(sfx("Lets Start.mp3").size(), 1u);
    stepToSinceSetUp(1.5 - kFrame);
    EXPECT_FALSE(hand->isVisible());
    stepToSinceSetUp(1.5 + kFrame);
    ASSERT_TRUE(hand->isVisible());
    // Setting off from 50 above the fruit's anchor (a frame of the slide at most).
    EXPECT_NEAR(hand->position().x, 854.55f, 30);
    // The hand starts 50 above the large fruit of row 3: 58.37 + 50 = 108.37.
    EXPECT_NEAR(hand->position().y, 108.37f, 30);
    stepToSinceSetUp(2.5 + kFrame);
    // A second later it is 50 above the matching top shelf slot, 575.49 + 50 = 625.49. Round 1's
    // hint therefore goes from row 3's spot on the counter to row 1's slot on the shelf.
    EXPECT_EQ(hand->position(), eng::Vec2(422.76f, 625.49f));
    step(5);
    EXPECT_TRUE(hand->isBusy());  // again and again until a fruit is taken
}

TEST_F(SilhouettesRoundTest, DotsAndSqueezeOnNarrowAndWideScreens) {
    for (const gametest::ScreenCase& c : gametest::kScreens) {
        SCOPED_TRACE(c.surface.width);
        Launch how;
        how.surface = c.surface;
        open(how);
        EXPECT_EQ(view().className(), "W4_SilhouettesView");
        EXPECT_FLOAT_EQ(view().scaleX(), c.layerScaleX);
        EXPECT_FLOAT_EQ(view().scaleY(), 1.0f);
        ASSERT_EQ(view().dotTotal(), 2);
        for (int k = 0; k < 2; ++k) {
            // Dots run from right to left, 40 apart: with no shift the first is at 975 and the
            // second at 935. On other screens dotShift moves both alike.
            const eng::Vec2 at{c.dotShift + 975 - 40.0f * k, 729};
            EXPECT_EQ(view().emptyDot(k)->position(), at);
            EXPECT_EQ(view().filledDot(k)->position(), at);
            // A filled dot lies on its empty one at scale 0, unseen until a round is solved.
            EXPECT_EQ(view().filledDot(k)->scale(), 0);
        }
    }
}

TEST_F(SilhouettesRoundTest, AfterTheNinthFruitTheShopLeavesAndRoundTwoBringsOtherKinds) {
    open();
    stepToSinceSetUp(kRoundReady);
    const int firstCustomer = view().customerOfRound(1);
    // Small fruits first in all rows, then medium, then large, is also the order in which
    // `grabPoint` tries the heap. The fruits before the wanted one have already left it, so its
    // middle is free to touch.
    for (int size = 0; size < 3; ++size) {
        for (int row = 1; row <= 3; ++row) {
            place(row, size);
            step(0.25);
        }
    }
    // The ninth went on the shelf a quarter of a second ago.
    const double ninth = now() - 0.25;
    ASSERT_EQ(view().placedCount(), 9);
    // From here the times count from the ninth drop: the customer is gone by 0.5 s, the counter by
    // 2.0 s, and round 2 is laid out at 2.1 s.
    stepTo(ninth + 0.5 + kFrame);
    EXPECT_EQ(view().customer(firstCustomer)->position(), eng::Vec2(1865, 243));
    EXPECT_LT(view().counter(1)->position().x, 825);
    EXPECT_GT(view().counter(1)->position().x, -575);

    // Nothing to take until round 2 is laid out: every fruit is on a shelf.
    clearEvents();
    for (int row = 1; row <= 3; ++row) {
        for (int size = 0; size < 3; ++size) {
            down(centre(fruit(row, size)->boundingBox()));
            EXPECT_EQ(view().heldFruit(), 0);
            up(centre(fruit(row, size)->boundingBox()));
        }
    }
    // Touching fruits on the shelves is not enough: this also drags from the bare place where the
    // large fruit of row 3 used to wait, which must pick up nothing and make no sound.
    down(counterSpot(3, 2) + eng::Vec2(0, 20));
    slideAndLift(counterSpot(3, 2) + eng::Vec2(0, 20), slotPoint(1, 0));
    EXPECT_TRUE(eventsOfType("sfx").empty());
    stepTo(ninth + 2.0 + kFrame);
    for (int n = 1; n <= 2; ++n) EXPECT_EQ(view().counter(n)->position(), eng::Vec2(-575, 0));

    // A frame before the change nothing may have turned over yet; a frame after it, the dot, the
    // round number and the placed count must all have changed together.
    stepTo(ninth + 2.1 - kFrame);
    EXPECT_EQ(view().dotCounter(), 0);
    EXPECT_EQ(view().roundNumber(), 1);
    stepTo(ninth + 2.1 + kFrame);
    EXPECT_EQ(view().dotCounter(), 1);
    EXPECT_TRUE(view().filledDot(0)->isBusy());
    for (const char* praise : {"Welldone.mp3", "Grate.mp3", "Good Job.mp3"}) EXPECT_TRUE(sfx(praise).empty());
    ASSERT_EQ(view().roundNumber(), 2);
    EXPECT_EQ(view().placedCount(), 0);
    for (int row = 1; row <= 3; ++row) {
        for (int size = 0; size < 3; ++size) {
            // For row 1 these are kinds 1 and 4: the old kind must be hidden on both shelf and
            // counter before the new one shows in the same slots.
            const int first = kindAt(1, row), second = kindAt(2, row);
            EXPECT_FALSE(view().fruit(first, size)->isVisible());
            EXPECT_FALSE(view().silhouette(first, size)->isVisible());
            EXPECT_TRUE(view().fruit(second, size)->isVisible());
            EXPECT_TRUE(view().silhouette(second, size)->isVisible());
            EXPECT_EQ(view().fruit(second, size)->opacity(), 255);
        }
    }
    // The counter left by the left side at -575 but has to come in from 1825 again. At about 11 a
    // frame, above 1800 means its slide has barely begun.
    EXPECT_GT(view().counter(1)->position().x, 1800);  // back at the right, sliding in again
    stepTo(now() + kRoundReady);
    for (int row = 1; row <= 3; ++row)
        for (int size = 0; size < 3; ++size) EXPECT_EQ(fruit(row, size)->position(), counterSpot(row, size));
    EXPECT_EQ(view().customer(view().customerOfRound(2))->position(), eng::Vec2(865, 243));
    EXPECT_EQ(view().customer(firstCustomer)->position(), eng::Vec2(1865, 243));
}

// `solveRound` already waits out the round change, so the extra `step(kRoundReady)` between the
// rounds only lets the second heap come to rest before it is touched.
TEST_F(SilhouettesRoundTest, TheSecondRoundEndsInTheCelebrationAndTheShopTakesNoMoreTouches) {
    open();
    stepToSinceSetUp(kRoundReady);
    solveRound();
    step(kRoundReady);
    solveRound();
    step(0.8);  // the second dot pops up
    EXPECT_TRUE(view().completed());
    EXPECT_EQ(view().dotCounter(), 2);
    for (int k = 0; k < 2; ++k) EXPECT_EQ(view().filledDot(k)->scale(), 1.0f);
    EXPECT_EQ(sfx("ViewCompletionSound.mp3").size(), 1u);
    for (int k = 0; k < 9; ++k) EXPECT_TRUE(view().celebration(k)->isActive()) << k;
    EXPECT_TRUE(view().panel()->levelButton()->isBusy());
    // There is no third round: the number stays at 2 once the game is complete.
    EXPECT_EQ(view().roundNumber(), 2);

    // The nine on the shelves hop together every 1.7 s and come back to their slots.
    std::set<const eng::Node*> hopped;
    const double from = sinceSetUp();
    // The window of 1.8 s is longer than the 1.7 s between hops, so a hop begins within it
    // wherever it starts. Looking at every frame catches hops too short to be seen at the end.
    while (sinceSetUp() < from + 1.8) {
        step(kFrame);
        for (int row = 1; row <= 3; ++row)
            for (int size = 0; size < 3; ++size)
                if (fruit(row, size)->isBusy()) hopped.insert(fruit(row, size));
    }
    EXPECT_EQ(hopped.size(), 9u);
    clearEvents();
    // A shelved fruit is dragged towards another kind's slot, the move that would earn an oh-oh
    // and a return during play. The 3 s wait afterwards leaves time for a late sound.
    const eng::Vec2 p = centre(fruit(1, 2)->boundingBox());
    down(p);
    slideAndLift(p, slotPoint(3, 0));
    step(3);
    EXPECT_TRUE(sfx("button.mp3").empty());
    EXPECT_TRUE(sfx("Oh_Oh.mp3").empty());
    EXPECT_TRUE(sfx("ToolReturn.mp3").empty());
    EXPECT_EQ(view().heldFruit(), 0);
    EXPECT_EQ(view().dotCounter(), 2);
}

}  // namespace
}  // namespace silhouettestest
