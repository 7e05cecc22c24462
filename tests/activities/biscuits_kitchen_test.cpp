// The biscuits up to the oven: the set-up and its clock-seeded draw, the
// rolling pin and its hint, the cutters on their outlines, and the bake that
// brings on the cones and the children.
#include <cmath>
#include <set>
#include <stdlib.h>

#include "tests/activities/biscuits_fixture.h"

#include "engine/Particles.h"
#include "kit/HintHelper.h"
#include "tests/support/ClockDraw.h"
#include "tests/support/ThroughChooser.h"

namespace biscuitstest {
namespace {

using BiscuitsKitchenTest = BiscuitsFixture;

// Colours, then shapes, from one sequence of the C library's generator
// seeded with the set-up's second.
struct Draw {
    // Both lists hold numbers counted from 1 and run in child order, so entry 0 of each describes
    // the first child's wish.
    std::vector<int> colours, shapes;
};
// Replays the draw outside the view, so the test can compare numbers instead of only checking that
// they look mixed. It has to ask the generator for the same amounts in the same order as the view
// does.
Draw referenceDraw(long seed) {
    // Draws k different numbers from 1 to n. A picked slot is refilled with the last number still
    // unpicked, and the range shrinks by one. With n = 4 and r = 1 the list 0, 1, 2, 3 gives 2 and
    // becomes 0, 3, 2, 3. The next pick looks only at the first three slots, so another r = 1
    // gives 4.
    auto take = [](int n, int k) {
        std::vector<int> list(static_cast<std::size_t>(n)), out;
        for (int v = 0; v < n; ++v) list[static_cast<std::size_t>(v)] = v;
        for (int j = 0; j < k; ++j) {
            const auto r = static_cast<std::size_t>(lrand48() % (n - j));
            out.push_back(list[r] + 1);
            list[r] = list[static_cast<std::size_t>(n - 1 - j)];
        }
        return out;
    };
    // The generator's state is global, so it is seeded afresh here. Numbers taken by an earlier
    // launch then have no effect on this one.
    srand48(seed);
    Draw d;
    // The third colour is forced, yet its lrand48() % 1 still uses up a number. The shapes
    // therefore start from the fourth number of the sequence, and skipping the forced pick would
    // shift them all.
    d.colours = take(3, 3);
    // Three of the four shapes are drawn, so one shape is missing from any given game.
    d.shapes = take(4, 3);
    return d;
}

TEST_F(BiscuitsKitchenTest, ShapesAndColoursAreDrawnFromTheClockAndGiveEachBiscuitItsChild) {
    std::set<std::vector<int>> wishes;
    for (const Launch& how : gametest::launchesOverTime(24, 5)) {
        SCOPED_TRACE(how.clock);
        ASSERT_NE(open(how), nullptr);
        // The seed is a whole second: a set-up at 12.9 draws with 12. The clock is read after
        // opening, because it is the moment of set-up that counts and not the launch.
        const Draw expected = referenceDraw(static_cast<long>(std::floor(setUpClock())));
        std::vector<int> colours, shapes;
        for (int d = 0; d < 3; ++d) {
            colours.push_back(view().colourId(d));
            shapes.push_back(view().shapeId(d));
        }
        EXPECT_EQ(colours, expected.colours);
        EXPECT_EQ(shapes, expected.shapes);
        // With three colours for three children the draw can only be a reordering. The shapes are
        // checked only for being different, since any one of the four may be left out.
        EXPECT_EQ(std::set<int>(colours.begin(), colours.end()), (std::set<int>{1, 2, 3}));
        EXPECT_EQ(std::set<int>(shapes.begin(), shapes.end()).size(), 3u);
        // colourOwner must undo colourId: it turns a colour from 1 to 3 into the child, counted
        // from 0, who wants it.
        for (int c = 1; c <= 3; ++c) EXPECT_EQ(view().colourId(view().colourOwner(c)), c) << c;
        // Biscuits are counted from 1 and children here from 0. The table gives the child a
        // biscuit is meant for, and the biscuit must take both its shape and its colour from that
        // child.
        for (int i = 1; i <= 6; ++i) {
            EXPECT_EQ(view().cookieShape(i), view().shapeId(kBiscuitChild[i - 1])) << i;
            EXPECT_EQ(view().cookieColour(i), view().colourId(kBiscuitChild[i - 1])) << i;
        }
        // Shapes and colours are joined into one list of six numbers, so two launches count as the
        // same only if both parts agree.
        std::vector<int> both = shapes;
        both.insert(both.end(), colours.begin(), colours.end());
        wishes.insert(both);
    }
    // There are 6 orders of colours and 24 ordered picks of shapes, 144 draws in all. Two launches
    // may meet on the same one by chance, so the test asks for plenty of variety and not for all
    // to differ.
    EXPECT_GT(wishes.size(), 12u);  // the clock, not a fixed table, decides
}

TEST_F(BiscuitsKitchenTest, EverythingIsBuiltOnceAtSetUpWithOnlyTheDoughAndThePinOnTheTable) {
    for (const gametest::ScreenCase& screen : gametest::kScreens) {
        SCOPED_TRACE(screen.surface.width);
        Launch how;
        how.surface = screen.surface;
        open(how);
        EXPECT_FLOAT_EQ(view().scaleX(), screen.layerScaleX);
        ASSERT_EQ(view().dotTotal(), 3);
        // The dots run leftwards in steps of 40, at 975, 935 and 895, with the screen's own shift
        // added.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(view().filledDot(i)->position(), eng::Vec2(975 - 40.0f * i + screen.dotShift, 729)) << i;
        EXPECT_EQ(view().background()->file(), "W4_SACBg.png");
        EXPECT_EQ(view().board()->position(), eng::Vec2(512, 384));
        EXPECT_EQ(view().dough()->file(), "W4_SACDouge1.png");
        EXPECT_EQ(view().dough()->position(), kDough);
        EXPECT_EQ(view().plate()->position(), eng::Vec2(369.99f, 553.98f));
        // The plate already stands in its place but cannot be seen. Later steps only have to show
        // it, and the same goes for the cutters and outlines checked below.
        EXPECT_EQ(view().plate()->opacity(), 0);
        EXPECT_EQ(view().pin()->position(), kPinHome);
        EXPECT_EQ(view().currentStep(), 1);
        EXPECT_TRUE(view().returnNeeded());
        EXPECT_EQ(view().rollCount(), 0);

        // The view counts cutters, cones and children from 1, while shapeId, colourId and the
        // tables count from 0, which is why k - 1 appears throughout.
        for (int k = 1; k <= 3; ++k) {
            SCOPED_TRACE(k);
            const eng::Sprite* c = view().cutter(k);
            EXPECT_EQ(c->file(), "W4_SACPanelShape" + std::to_string(view().shapeId(k - 1)) + ".png");
            EXPECT_EQ(c->position(), kCutterHomes[k - 1]);
            EXPECT_EQ(c->opacity(), 0);
            EXPECT_EQ(c->localZOrder(), 3);
            const eng::Sprite* cone = view().cone(k);
            EXPECT_EQ(cone->file(), "W4_SACCone" + std::to_string(k) + ".png");
            // The cones wait 1000 to the right of their places, already at their final scale, so
            // bringing them on is purely a move.
            EXPECT_EQ(cone->position(), kConeHomes[k - 1] + eng::Vec2(1000, 0));
            EXPECT_EQ(cone->scale(), 0.8f);
            // Each child waits 1000 below its place, the biscuit it wants on its front.
            const eng::Sprite* child = view().child(k);
            EXPECT_EQ(child->file(), "W4_SACChar" + std::to_string(k) + ".png");
            EXPECT_EQ(child->position(), kRests[k - 1] - eng::Vec2(0, 1000));
            EXPECT_EQ(child->anchorPoint(), eng::Vec2(0.5f, 0));
            EXPECT_TRUE(child->isBusy());  // breathing
            const eng::Sprite* wish = view().wish(k);
            EXPECT_EQ(wish->parent(), child);
            EXPECT_EQ(wish->file(), iced(view().shapeId(k - 1), view().colourId(k - 1)));
            EXPECT_EQ(wish->scale(), 0.4f);
            // The wish is a child node of the child's sprite, so its place is measured inside that
            // sprite: the middle plus a small offset. For a sprite of 200 by 300, the second
            // child's wish would stand at (105, 60).
            const eng::Size size = child->contentSize();
            const eng::Vec2 offsets[3] = {{0, -75}, {5, -90}, {0, -75}};
            EXPECT_EQ(wish->position(), eng::Vec2(size.width / 2, size.height / 2) + offsets[k - 1]);
            // The mouth markers, by colour, stand at the mouth of the child who wants it.
            const eng::Sprite* mouth = view().mouthMarker(k);
            // Here k is a colour and not a child, so marker k can stand at any of the three
            // mouths, depending on the draw.
            EXPECT_EQ(mouth->position(), mouthOfColour(k));
            EXPECT_EQ(mouth->boundingBox().size, eng::Size(70, 70));
            // Lying behind the background hides the marker from the eye, while its box of 70 by 70
            // still gives a place to aim at.
            EXPECT_LT(mouth->localZOrder(), view().background()->localZOrder());
        }
        for (int i = 1; i <= 6; ++i) {
            SCOPED_TRACE(i);
            const eng::Sprite* b = view().biscuit(i);
            EXPECT_EQ(b->file(), "W4_SACDotShape" + std::to_string(shapeOfBiscuit(i)) + ".png");
            EXPECT_EQ(b->position(), kOutlines[i - 1]);
            EXPECT_EQ(b->opacity(), 0);
            EXPECT_EQ(b->tag(), 20);
            EXPECT_EQ(view().smoke(i)->position(), kPlaces[i - 1]);
            EXPECT_FALSE(view().smoke(i)->isActive());
        }
        EXPECT_EQ(view().tipMarker()->position(), kOffScreen);
        EXPECT_EQ(view().tipMarker()->boundingBox().size, eng::Size(70, 70));
    }
}

TEST_F(BiscuitsKitchenTest, ThePinIsReadyAtOnceWithItsHintAndTheIntroOnlySaysLetsStart) {
    open();
    EXPECT_EQ(view().pin()->opacity(), 255);
    const eng::Sprite* hand = view().hintLayer()->hand(0);
    ASSERT_TRUE(hand->isVisible());
    // The hand is already under way when it is first looked at, so its start is checked with some
    // slack.
    EXPECT_NEAR(hand->position().x, kPinHome.x, 5);
    EXPECT_NEAR(hand->position().y, kPinHome.y, 15);
    // The voice is pinned from both sides, silent two frames before half a second and heard one
    // frame after. The slack allows for time moving in whole frames.
    stepToSinceSetUp(0.5 - 2 * kFrame);
    EXPECT_TRUE(sfx("Lets Start.mp3").empty());
    stepToSinceSetUp(0.5 + kFrame);
    EXPECT_EQ(sfx("Lets Start.mp3").size(), 1u);
    stepToSinceSetUp(1.05);  // half of the 2 s slide, and its pause
    EXPECT_EQ(hand->position(), kDough);
    stepToSinceSetUp(4);
    EXPECT_EQ(sfx("Lets Start.mp3").size(), 1u);
    EXPECT_FALSE(view().busyMarker()->isBusy());
}

TEST_F(BiscuitsKitchenTest, OnlyPinMovesOverTheDoughRollItFlatterUntilItIsReadyToCut) {
    open();
    const eng::Sprite* hand = view().hintLayer()->hand(0);
    step(kFrame);
    // A finger that starts away from the pin picks nothing up, and sliding on over the dough
    // afterwards must not count as rolling either.
    touchDown({900, 600});  // nowhere near the pin
    EXPECT_EQ(view().selectedItem(), 0);
    touchMove(kDough);
    EXPECT_EQ(view().rollCount(), 0);
    touchUp(kDough);
    EXPECT_TRUE(sfx("button.mp3").empty());
    EXPECT_TRUE(hand->isVisible());

    // The pin can be caught well off its middle, and it then jumps so that its middle lies under
    // the finger.
    touchDown(kPinHome + eng::Vec2{100, 10});
    EXPECT_EQ(view().selectedItem(), 1);
    EXPECT_EQ(sfx("button.mp3").size(), 1u);
    EXPECT_FALSE(hand->isVisible());
    EXPECT_TRUE(view().trail()->isActive());
    EXPECT_EQ(view().pin()->position(), kPinHome + eng::Vec2(100, 10));
    // Off the dough the pin moves but does not roll.
    touchMove({900, 200});
    EXPECT_EQ(view().pin()->position(), eng::Vec2(900, 200));
    EXPECT_EQ(view().trail()->position(), eng::Vec2(900, 200));
    EXPECT_EQ(view().rollCount(), 0);

    struct Stage {
        int moves;  // counted moves over the dough
        const char* dough;
    };
    // The moves are running totals, chosen on either side of a change: 14 still shows the first
    // picture and 15 the second. The picture is not simply one more for every 15 moves, as 60
    // already shows the sixth.
    constexpr Stage kStages[] = {{14, "W4_SACDouge1.png"}, {15, "W4_SACDouge2.png"}, {29, "W4_SACDouge2.png"},
                                 {30, "W4_SACDouge3.png"}, {45, "W4_SACDouge4.png"}, {60, "W4_SACDouge6.png"},
                                 {74, "W4_SACDouge6.png"}};
    int rubbed = 0;
    for (const Stage& s : kStages) {
        // rub takes only the moves still to be made, so the strokes are 14, 1, 14, 1, 15, 15 and
        // 14, which come to 74.
        rub(s.moves - rubbed);
        rubbed = s.moves;
        EXPECT_EQ(view().rollCount(), s.moves);
        EXPECT_EQ(view().dough()->file(), s.dough) << s.moves;
        // This move must leave the count alone, or the next stage's exact total would be off by
        // one.
        touchMove({900, 200});  // and off again between strokes
    }
    EXPECT_EQ(view().currentStep(), 1);
    EXPECT_TRUE(sfx(kSparkleSound).empty());

    rub(1);  // the 75th
    EXPECT_EQ(view().currentStep(), 2);
    EXPECT_EQ(view().dotCounter(), 1);
    // The pin is dropped by the view itself while the finger is still down, which is why the moves
    // and the lift that follow find nothing held.
    EXPECT_EQ(view().selectedItem(), 0);
    EXPECT_EQ(view().dough()->file(), "W4_SACDouge7.png");
    EXPECT_EQ(sfx(kSparkleSound).size(), 1u);
    EXPECT_EQ(view().sparkle()->position(), kDough);
    EXPECT_EQ(view().pin()->position(), kOffScreen);
    EXPECT_FALSE(view().trail()->isActive());  // with the pin gone, no trail stays behind
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(view().cutter(k)->opacity(), 255) << k;
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(view().biscuit(i)->opacity(), 255) << i;

    // The finger still down does nothing more, and no hint follows.
    clearEvents();
    rub(3);
    touchUp(kDough);
    step(3);
    EXPECT_EQ(view().rollCount(), 75);
    EXPECT_TRUE(sfx("ToolReturn.mp3").empty());
    EXPECT_FALSE(hand->isVisible());
}

TEST_F(BiscuitsKitchenTest, ThePinLetGoBeforeTheDoughIsFlatGoesHomeAndKeepsTheCount) {
    open();
    step(kFrame);
    touchDown(kPinHome);
    rub(40);
    clearEvents();
    touchUp(kDough);
    const double released = now();
    EXPECT_EQ(sfx("ToolReturn.mp3").size(), 1u);
    EXPECT_FALSE(inputOn());
    EXPECT_FALSE(view().trail()->isActive());
    // The pin stays selected during its slide, so the release is not finished until the half
    // second is over.
    EXPECT_EQ(view().selectedItem(), 1);  // until it is home
    stepTo(released + 0.5 + kFrame);
    EXPECT_EQ(view().pin()->position(), kPinHome);
    EXPECT_EQ(view().selectedItem(), 0);
    EXPECT_TRUE(view().hintLayer()->hand(0)->isVisible());
    // Input comes back 0.05 s after the pin is home, so this instant has the pin in place and
    // touches still held off.
    EXPECT_FALSE(inputOn());
    stepTo(released + 0.55 + kFrame);
    EXPECT_TRUE(inputOn());
    EXPECT_EQ(view().rollCount(), 40);
    EXPECT_EQ(view().dough()->file(), "W4_SACDouge3.png");

    touchDown(kPinHome);
    // 40 moves from before the release and 35 now make the 75 that finish the dough.
    rub(35);
    EXPECT_EQ(view().currentStep(), 2);
}

TEST_F(BiscuitsKitchenTest, ACutterOnAnOutlineOfItsShapeCutsItAndSlidesHomeAfterAnInstant) {
    open();
    rollFlat();
    clearEvents();
    const int i = 3;
    // The cutters lie in child order and not in shape order, so the one with the right shape has
    // to be looked up.
    const int k = cutterOf(shapeOfBiscuit(i));
    touchDown(kCutterHomes[k - 1]);
    // The same field stood at 1 for the pin in the first step. In this step the number is that of
    // the cutter, so its meaning depends on the current step.
    EXPECT_EQ(view().selectedItem(), k);
    EXPECT_EQ(view().cutter(k)->localZOrder(), 10);
    EXPECT_EQ(sfx("button.mp3").size(), 1u);
    step(kFrame);
    EXPECT_EQ(sfx(kShapeVoices[shapeOfBiscuit(i) - 1]).size(), 1u);
    touchMove(kOutlines[i - 1] + eng::Vec2{20, -20});  // near enough: the outline holds the cutter's middle
    touchUp(kOutlines[i - 1]);
    const double released = now();
    // An opacity of 254 marks an outline as cut. The eye cannot tell it from 255, but it sets this
    // biscuit apart from the five still at 255 checked at the end.
    EXPECT_EQ(view().biscuit(i)->opacity(), 254);
    EXPECT_EQ(view().biscuit(i)->file(), "W4_SACDougeShape" + std::to_string(shapeOfBiscuit(i)) + ".png");
    EXPECT_EQ(view().sparkle()->position(), kOutlines[i - 1]);
    EXPECT_EQ(sfx(kSparkleSound).size(), 1u);
    EXPECT_TRUE(sfx("Oh_Oh.mp3").empty());
    EXPECT_EQ(sfx("ToolReturn.mp3").size(), 1u);
    EXPECT_FALSE(view().trail()->isActive());
    EXPECT_FALSE(inputOn());
    // It starts home from the outline it cut.
    EXPECT_EQ(view().cutter(k)->position(), kOutlines[i - 1]);
    EXPECT_TRUE(view().cutter(k)->isBusy());
    stepTo(released + 0.5 + kFrame);
    EXPECT_EQ(view().cutter(k)->position(), kCutterHomes[k - 1]);
    EXPECT_EQ(view().cutter(k)->localZOrder(), 3);
    EXPECT_EQ(view().selectedItem(), 0);
    // After a cutter the input returns just 0.01 s after the slide ends, sooner than the 0.05 s
    // the pin needs.
    stepTo(released + 0.51 + kFrame);
    EXPECT_TRUE(inputOn());
    EXPECT_EQ(view().dotCounter(), 1);
    for (int other = 1; other <= 6; ++other)
        if (other != i) {
            EXPECT_EQ(view().biscuit(other)->opacity(), 255) << other;
        }
}

TEST_F(BiscuitsKitchenTest, ACutterThatMissesItsShapeSaysOhOhOnlyOverAnotherShapeAndGoesHome) {
    struct Drop {
        const char* name;
        bool onWrongShape, onCutOutline;
    };
    constexpr Drop kDrops[] = {{"on an outline of another shape", true, false},
                               {"on the bare dough", false, false},
                               {"on an outline already cut", false, true}};
    // Every case starts from a fresh launch and newly rolled dough, so a cut made for one cannot
    // leak into the next.
    for (const Drop& d : kDrops) {
        SCOPED_TRACE(d.name);
        open();
        rollFlat();
        const int i = 1;
        if (d.onCutOutline) cut(i, cutterOf(shapeOfBiscuit(i)));
        // On an outline already cut the matching cutter is used, so what stops the second cut is
        // the earlier one and not a wrong shape.
        const int k = d.onCutOutline ? cutterOf(shapeOfBiscuit(i)) : wrongCutterFor(i);
        const std::string before = view().biscuit(i)->file();
        clearEvents();
        drag(kCutterHomes[k - 1], d.onWrongShape || d.onCutOutline ? kOutlines[i - 1] : eng::Vec2{470, 180});
        EXPECT_EQ(sfx("Oh_Oh.mp3").size(), d.onWrongShape ? 1u : 0u);
        // The sound of going home must come last, after any voice about the wrong shape.
        EXPECT_EQ(sfxFiles().back(), "ToolReturn.mp3");
        EXPECT_EQ(view().biscuit(i)->file(), before);
        EXPECT_TRUE(sfx(kSparkleSound).empty());
        step(0.51 + kFrame);
        EXPECT_EQ(view().cutter(k)->position(), kCutterHomes[k - 1]);
        EXPECT_TRUE(inputOn());
    }
}

TEST_F(BiscuitsKitchenTest, TheSixthCutBakesTheBiscuitsAndBringsOnTheConesAndThenTheChildren) {
    open();
    rollFlat();
    for (int i = 1; i <= 5; ++i) cut(i, cutterOf(shapeOfBiscuit(i)));
    clearEvents();
    const int k = cutterOf(shapeOfBiscuit(6));
    drag(kCutterHomes[k - 1], kOutlines[5]);
    // The times below all count from this sixth cut. The name hides the cut helper, so no further
    // cuts can be made after this point in the test.
    const double cut = now();
    EXPECT_EQ(view().currentStep(), 3);
    EXPECT_EQ(view().dotCounter(), 2);
    EXPECT_FALSE(view().returnNeeded());
    EXPECT_EQ(view().selectedItem(), 0);
    // The last cutter does not slide home, as all three are taken off the screen with the dough.
    EXPECT_TRUE(sfx("ToolReturn.mp3").empty());
    EXPECT_EQ(view().dough()->position(), kOffScreen);
    for (int c = 1; c <= 3; ++c) EXPECT_EQ(view().cutter(c)->position(), kOffScreen) << c;
    EXPECT_EQ(view().plate()->opacity(), 255);
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(view().biscuit(i)->position(), kPlaces[i - 1]) << i;
        EXPECT_EQ(view().biscuit(i)->scale(), 0.8f) << i;
        // The mark of 254 is gone again: on the plate the biscuits start the next steps at full
        // opacity.
        EXPECT_EQ(view().biscuit(i)->opacity(), 255) << i;
        EXPECT_EQ(view().biscuit(i)->file(), "W4_SACDougeShape" + std::to_string(shapeOfBiscuit(i)) + ".png");
    }
    EXPECT_FALSE(inputOn());

    stepTo(cut + 0.5 - kFrame);
    EXPECT_FALSE(view().smoke(1)->isActive());
    // The smoke lasts from 0.5 s to 2 s after the cut. When it stops, the baked pictures are in
    // place and the step has moved on to 4.
    stepTo(cut + 0.5 + kFrame);
    for (int i = 1; i <= 6; ++i) EXPECT_TRUE(view().smoke(i)->isActive()) << i;
    stepTo(cut + 2 - kFrame);
    EXPECT_EQ(view().currentStep(), 3);
    stepTo(cut + 2 + kFrame);
    EXPECT_EQ(view().currentStep(), 4);
    for (int i = 1; i <= 6; ++i) {
        EXPECT_FALSE(view().smoke(i)->isActive()) << i;
        EXPECT_EQ(view().biscuit(i)->file(), "W4_SACPlateShape" + std::to_string(shapeOfBiscuit(i)) + ".png");
        EXPECT_EQ(view().biscuit(i)->opacity(), 255) << i;
    }
    EXPECT_FALSE(inputOn());
    // The cones come in 0.3 s apart, each in 0.3 s.
    stepTo(cut + 2 + 0.3 + kFrame);
    EXPECT_EQ(view().cone(1)->position(), kConeHomes[0]);
    EXPECT_NE(view().cone(2)->position(), kConeHomes[1]);
    stepTo(cut + 2 + 0.9 + kFrame);
    EXPECT_EQ(view().cone(3)->position(), kConeHomes[2]);
    EXPECT_FALSE(inputOn());
    // A second after the cones, input is back and the children come up the same way.
    stepTo(cut + 3 - kFrame);
    EXPECT_FALSE(inputOn());
    EXPECT_EQ(view().child(1)->position(), kRests[0] - eng::Vec2(0, 1000));
    stepTo(cut + 3 + kFrame);
    EXPECT_TRUE(inputOn());
    stepTo(cut + 3 + 0.3 + kFrame);
    EXPECT_EQ(view().child(1)->position(), kRests[0]);
    // The children follow one another as the cones did, arriving at 3.3, 3.6 and 3.9 s after the
    // cut, so the third is still on its way here.
    EXPECT_NE(view().child(3)->position(), kRests[2]);
    stepTo(cut + 3 + 0.9 + kFrame);
    for (int d = 1; d <= 3; ++d) EXPECT_EQ(view().child(d)->position(), kRests[d - 1]) << d;
    EXPECT_FALSE(view().hintLayer()->hand(0)->isVisible());
    EXPECT_EQ(sfx("ViewCompletionSound.mp3").size(), 0u);
}

TEST_F(BiscuitsKitchenTest, InTheOvenNothingAnswersTheChild) {
    open();
    rollFlat();
    cutAll();
    ASSERT_EQ(view().currentStep(), 3);
    // The bake holds input off, which alone would make this test pass. Switching it on by hand
    // shows that the step itself ignores touches.
    eng::EventDispatcher::instance().setEnabled(true);
    clearEvents();
    // The drags start where a biscuit, a cutter, the pin and a cone would be caught in other
    // steps, and all end at a mouth.
    for (eng::Vec2 p : {kPlaces[0], kCutterHomes[0], kPinHome, kConeHomes[0]}) drag(p, kMouths[0]);
    EXPECT_TRUE(eventsOfType("sfx").empty());
    EXPECT_EQ(view().biscuit(1)->position(), kPlaces[0]);
}

}  // namespace
}  // namespace biscuitstest
