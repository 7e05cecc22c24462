// The pizza's first six steps: the set-up, the tools coming on, the sauce on
// the dough, the toppings on their marked places, the hints that point the
// way and the bake, in which nothing answers the child.
#include <algorithm>

#include "tests/activities/pizza_fixture.h"

#include "engine/Particles.h"
#include "kit/HintHelper.h"
#include "tests/support/ThroughChooser.h"

namespace pizzatest {
namespace {

using PizzaToolsTest = PizzaFixture;

// One step's tools as the tests expect them: file prefix, scale on the panel, resting points there
// and marked places on the pizza. Arrays have room for four; a smaller group leaves the rest at
// zero, so loops must stop at kToolCounts.
struct Group {
    const char* picture;
    float panelScale;
    eng::Vec2 homes[4];
    eng::Vec2 places[4];
};
// Row i describes step i + 1, and tool k belongs on place k of the same row. The third row is step
// 3: its tool 2 rests at (74.46, 422.91) and goes to (358, 410). The sauces have no places,
// because a bottle is dropped on the dough as a whole.
const Group kGroups[5] = {
    {"W4_AngSauce", 1, {{70.62f, 471.04f}, {70.62f, 323.58f}}, {}},
    {"W4_AngMeatUse", 0.4f, {{68.7f, 497.66f}, {74.46f, 422.91f}, {73.5f, 347.14f}, {68.7f, 272.38f}},
     {{420, 520}, {657, 512}, {409, 305}, {657, 284}}},
    {"W4_AngMashroomUse", 0.8f, {{68.7f, 497.66f}, {74.46f, 422.91f}, {73.5f, 347.14f}, {68.7f, 272.38f}},
     {{546, 562}, {358, 410}, {530, 231}, {697, 401}}},
    {"W4_AngPineappleUse", 0.5f, {{71.58f, 480.18f}, {69.66f, 385.98f}, {69.66f, 290.74f}},
     {{452, 446}, {607, 453}, {532, 324}}},
    {"W4_AngFruitUse", 1, {{70.62f, 485.38f}, {69.66f, 386.05f}, {72.54f, 290.82f}},
     {{530, 489}, {447, 358}, {633, 359}}},
};
// Steps and tools count from 1 as in the activity, arrays from 0: group(2) is kGroups[1], and
// home(2, 4) reads homes[3], which is (68.7, 272.38).
const Group& group(int step) { return kGroups[step - 1]; }
eng::Vec2 home(int step, int k) { return group(step).homes[k - 1]; }

TEST_F(PizzaToolsTest, EverythingIsBuiltOnceAtSetUpWithTheToolsWaitingOffToTheLeft) {
    for (const gametest::ScreenCase& screen : gametest::kScreens) {
        SCOPED_TRACE(screen.surface.width);
        Launch how;
        how.surface = screen.surface;
        // A fresh launch for each screen, so the whole set-up is checked at each layer scale. Node
        // positions are in the layer's space and stay the same; only the dots move, by dotShift.
        open(how);
        EXPECT_FLOAT_EQ(view().scaleX(), screen.layerScaleX);
        ASSERT_EQ(view().dotTotal(), 8);
        // The dots run from right to left, 40 apart: dot 0 at x 975 and dot 7 at 975 - 280 = 695,
        // both before the screen's shift.
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(view().filledDot(i)->position(), eng::Vec2(975 - 40.0f * i + screen.dotShift, 729)) << i;

        for (int pizzaStep = 1; pizzaStep <= 5; ++pizzaStep) {
            for (int k = 1; k <= kToolCounts[pizzaStep - 1]; ++k) {
                SCOPED_TRACE(testing::Message() << "step " << pizzaStep << " tool " << k);
                const eng::Sprite* t = view().tool(pizzaStep, k);
                EXPECT_EQ(t->file(), group(pizzaStep).picture + std::to_string(k) + ".png");
                EXPECT_EQ(t->scale(), group(pizzaStep).panelScale);
                EXPECT_EQ(t->tag(), 20);
                EXPECT_EQ(t->localZOrder(), 5);
                // The sauces are already on their way.
                if (pizzaStep > 1) { EXPECT_EQ(t->position(), home(pizzaStep, k) - eng::Vec2(500, 0)); }
                // Sauces have no copies waiting on the pizza; the single sauce layer checked below
                // stands in for them.
                if (pizzaStep == 1) continue;
                const eng::Sprite* copy = view().placed(pizzaStep, k);
                EXPECT_EQ(copy->file(), t->file());
                EXPECT_EQ(copy->position(), group(pizzaStep).places[k - 1]);
                EXPECT_EQ(copy->scale(), 1.0f);
                // The copies already lie on their places at full size, invisible. A correct drop
                // shows the copy and sends the tool away, so the tool itself never has to be
                // rescaled from its panel size.
                EXPECT_EQ(copy->opacity(), 0);
            }
            if (pizzaStep > 1) { EXPECT_EQ(view().outline(pizzaStep)->opacity(), 0) << pizzaStep; }
        }
        // At scale 0 the sauce cannot be seen; pouring grows it to 1 from the pizza's middle.
        EXPECT_EQ(view().sauceLayer()->scale(), 0.0f);
        EXPECT_EQ(view().sauceLayer()->position(), kPizza);
        EXPECT_EQ(view().dough()->file(), "W4_AngDough.png");
        EXPECT_EQ(view().guideLine()->opacity(), 0);
        for (int h = 1; h <= 2; ++h) {
            EXPECT_EQ(view().half(h)->position(), kHalfHomes[h - 1]);
            EXPECT_EQ(view().half(h)->opacity(), 0);
        }
        // The cutting regions lie behind the background.
        EXPECT_EQ(view().startRegion()->position(), kCutStart);
        EXPECT_EQ(view().endRegion()->position(), kCutEnd);
        EXPECT_LT(view().startRegion()->localZOrder(), view().background()->localZOrder());
        EXPECT_EQ(view().startRegion()->scale(), 3.0f);
        for (int k = 0; k < 5; ++k) EXPECT_FALSE(view().smoke(k)->isActive()) << k;
        // The children wait 700 off their sides, each showing the half it will ask for.
        for (int c = 1; c <= 2; ++c) {
            const eng::Sprite* child = view().kid(c);
            EXPECT_EQ(child->file(), c == 1 ? "W4_CONKid4_1.png" : "W4_CONKid1_1.png");
            // A child's position lies 250 below its mouth. Child 1 waits at (201 - 700, 144 - 250)
            // = (-499, -106), and child 2 at (800 + 700, -106) = (1500, -106).
            EXPECT_EQ(child->position(), kMouths[c - 1] - eng::Vec2(c == 1 ? 700 : -700, 250));
            EXPECT_EQ(child->localZOrder(), 7);
            EXPECT_EQ(view().wantedHalf(c)->file(), "W4_AngPizzaPart1_" + std::to_string(c) + ".png");
            EXPECT_EQ(view().wantedHalf(c)->parent(), child);
        }
        EXPECT_EQ(view().currentStep(), 1);
        EXPECT_TRUE(view().returnNeeded());
    }
}

TEST_F(PizzaToolsTest, TheChildrenOnTheirPlacesShowTheWantedHalfOnScreenBelowTheirMouths) {
    open();
    // Puts the children straight where they stand when fed, so the layout is checked without
    // playing up to the feeding.
    for (int c = 1; c <= 2; ++c) view().kid(c)->setPosition(kMouths[c - 1] - eng::Vec2(0, 250));
    for (int c = 1; c <= 2; ++c) {
        SCOPED_TRACE(c);
        const eng::Rect wanted = view().wantedHalf(c)->worldBox();
        EXPECT_GT(wanted.minY(), 0);                 // on the screen
        EXPECT_LT(wanted.maxY(), kMouths[c - 1].y);  // under the mouth
        EXPECT_NEAR(wanted.midX(), kMouths[c - 1].x, 40);
    }
}

TEST_F(PizzaToolsTest, TheSaucesSlideInOneAfterTheOtherAndTheFirstHintFollowsASecondLater) {
    open();
    const eng::Sprite* hand = view().hintLayer()->hand(0);
    // Checks just before and just after a moment pin an event to within a few frames. The same
    // pattern is used for the hint at 1.0 s and, in other tests, for the end of the pour and of
    // the bake.
    stepToSinceSetUp(0.5 - 2 * kFrame);
    EXPECT_TRUE(sfx("Lets Start.mp3").empty());
    stepToSinceSetUp(0.5 + kFrame);
    EXPECT_EQ(sfx("Lets Start.mp3").size(), 1u);
    stepToSinceSetUp(0.4 + kFrame);
    EXPECT_EQ(view().tool(1, 1)->position(), home(1, 1));
    EXPECT_NE(view().tool(1, 2)->position(), home(1, 2));  // 0.3 s behind
    // The second bottle starts 0.3 s after the first and slides for 0.4 s, so it is home at 0.7 s.
    stepToSinceSetUp(0.7 + kFrame);
    EXPECT_EQ(view().tool(1, 2)->position(), home(1, 2));
    stepToSinceSetUp(1.0 - kFrame);
    EXPECT_FALSE(hand->isVisible());
    stepToSinceSetUp(1.0 + kFrame);
    ASSERT_TRUE(hand->isVisible());
    const eng::Vec2 from = hand->position();
    // Either sauce is a right answer, so the hand may start at either bottle. Their homes are
    // about 147 apart in height, so a margin of 30 cannot confuse them.
    EXPECT_TRUE(std::abs(from.y - home(1, 1).y) < 30 || std::abs(from.y - home(1, 2).y) < 30) << from.y;
    step(1.0);  // half of the 2 s slide
    EXPECT_EQ(hand->position(), kPizza);
}

struct SauceCase {
    int bottle;
};
constexpr SauceCase kSauces[] = {{1}, {2}};

TEST_F(PizzaToolsTest, ABottleOnTheDoughSpreadsItsSauceAndBringsOnTheMeat) {
    for (const SauceCase& c : kSauces) {
        SCOPED_TRACE(c.bottle);
        open();
        waitForTools();
        clearEvents();
        dragTool(1, c.bottle, kPizza);
        // The drag itself steps four frames, so the pour is timed from the release and not from
        // the first touch.
        const double poured = now();
        EXPECT_EQ(sfx("button.mp3").size(), 1u);
        EXPECT_FALSE(view().returnNeeded());
        EXPECT_TRUE(sfx("ToolReturn.mp3").empty());
        EXPECT_FALSE(inputOn());
        EXPECT_EQ(view().sauceChoice(), c.bottle);
        // The bottle does not stay under the finger: it ends 100 below the middle of the pizza, at
        // (537, 284).
        EXPECT_EQ(view().tool(1, c.bottle)->position(), kPizza - eng::Vec2(0, 100));
        EXPECT_EQ(view().sauceLayer()->file(), "W4_AngSauceOnPizza" + std::to_string(c.bottle) + ".png");
        stepTo(poured + 0.25);
        EXPECT_GT(view().sauceLayer()->scale(), 0.0f);
        EXPECT_LT(view().sauceLayer()->scale(), 1.0f);
        stepTo(poured + 0.7 - kFrame);
        // The sauce reaches full size before the step ends. Dot, input and next group wait for the
        // 0.7 s mark, so a finished spread alone must not be taken as the end of the step.
        EXPECT_EQ(view().sauceLayer()->scale(), 1.0f);
        EXPECT_EQ(view().dotCounter(), 0);
        EXPECT_FALSE(inputOn());

        stepTo(poured + 0.7 + kFrame);
        EXPECT_TRUE(inputOn());
        EXPECT_EQ(view().dotCounter(), 1);
        EXPECT_EQ(view().currentStep(), 2);
        EXPECT_EQ(view().selectedItem(), 0);
        EXPECT_EQ(sfx(kSparkleSound).size(), 1u);
        EXPECT_EQ(view().sparkle()->position(), kPizza);
        // Both bottles go, the unused one as well, so no sauce can be picked up during the
        // toppings.
        for (int k = 1; k <= 2; ++k) {
            EXPECT_EQ(view().tool(1, k)->position(), kOffScreen);
            EXPECT_EQ(view().tool(1, k)->opacity(), 0);
        }
        EXPECT_TRUE(view().tool(2, 1)->isBusy());          // the meat slides in
        EXPECT_TRUE(view().outline(2)->isBusy());          // and its outlines fade in
        step(0.5);
        EXPECT_EQ(view().outline(2)->opacity(), 255);
        // Only the outlines of the step at hand show; those of step 3 wait until the meat is done.
        EXPECT_EQ(view().outline(3)->opacity(), 0);
    }
}

TEST_F(PizzaToolsTest, ABottleThatMissesTheDoughSlidesHomeAndTheHintComesBack) {
    open();
    waitForTools();
    // The hint has to be showing first, or its disappearance after the drag would prove nothing.
    step(1.0);
    const eng::Sprite* hand = view().hintLayer()->hand(0);
    ASSERT_TRUE(hand->isVisible());
    clearEvents();
    drag(home(1, 2), {200, 600});  // short of the dough
    const double released = now();
    EXPECT_FALSE(hand->isVisible());
    EXPECT_EQ(sfx("ToolReturn.mp3").size(), 1u);
    EXPECT_TRUE(sfx("Oh_Oh.mp3").empty());
    EXPECT_FALSE(inputOn());
    // A taken tool is raised to z 10 and keeps that height on its way back, above the others at 5,
    // until it is home.
    EXPECT_EQ(view().tool(1, 2)->localZOrder(), 10);
    EXPECT_EQ(view().selectedItem(), 2);  // until it is home
    stepTo(released + 0.5 + kFrame);
    EXPECT_EQ(view().tool(1, 2)->position(), home(1, 2));
    EXPECT_EQ(view().tool(1, 2)->localZOrder(), 5);
    EXPECT_EQ(view().selectedItem(), 0);
    EXPECT_TRUE(hand->isVisible());
    // The tool is home at 0.5 s but input stays off until 0.55 s. The checks on both sides of that
    // gap keep the two times apart.
    EXPECT_FALSE(inputOn());
    stepTo(released + 0.55 + kFrame);
    EXPECT_TRUE(inputOn());
    EXPECT_EQ(view().sauceLayer()->scale(), 0.0f);
    EXPECT_EQ(view().currentStep(), 1);
}

TEST_F(PizzaToolsTest, ATouchTakesAReadyToolUnderItAndTheToolFollowsTheFinger) {
    open();
    waitForTools();
    const eng::Vec2 at = home(1, 1) + eng::Vec2(20, -50);  // inside the 70 x 130 bottle
    touchDown(at);
    EXPECT_EQ(view().selectedItem(), 1);
    // The tool jumps so that its middle sits under the finger, wherever it was touched: here from
    // (70.62, 471.04) to (90.62, 421.04).
    EXPECT_EQ(view().tool(1, 1)->position(), at);
    EXPECT_EQ(view().tool(1, 1)->localZOrder(), 10);
    EXPECT_TRUE(view().trail()->isActive());
    const eng::Vec2 away{200, 600};  // short of the dough
    touchMove(away);
    EXPECT_EQ(view().tool(1, 1)->position(), away);
    EXPECT_EQ(view().trail()->position(), away);
    touchUp(away);
    EXPECT_FALSE(view().trail()->isActive());
    // Covers the 0.5 s slide home and the hold on input up to 0.55 s. Without this wait the next
    // touches would be ignored for the wrong reason.
    step(0.6);

    // Between the bottles, and on the panel's empty end: nothing is taken.
    clearEvents();
    // With bottles 130 high, the upper one reaches down to about 406 and the lower one up to about
    // 389, so y 397 falls in the gap. The lower bottle ends near 259, so y 200 is below both.
    for (eng::Vec2 p : {eng::Vec2{70, 397}, eng::Vec2{70, 200}}) {
        touchDown(p);
        EXPECT_EQ(view().selectedItem(), 0);
        touchUp(p);
    }
    EXPECT_TRUE(eventsOfType("sfx").empty());
}

TEST_F(PizzaToolsTest, AToolTakenWhileItStillSlidesInStaysUnderTheFinger) {
    open();
    pourSauce(1);
    // Meat slice 4 is on its way from 0.9 s to 1.3 s after the meat came on.
    step(1.15);
    eng::Sprite* slice = view().tool(2, 4);
    ASSERT_TRUE(slice->isBusy());
    const eng::Vec2 at = slice->position();
    // The slide begins 500 left of home, at x -431.3, so a slice can be busy and still off the
    // screen. This makes sure the touch lands on a visible one.
    ASSERT_GT(at.x, 20);  // where the child sees it
    touchDown(at);
    ASSERT_EQ(view().selectedItem(), 4);
    // Longer than what is left of the slide: had taking the slice not stopped it, it would by now
    // have been carried to its home at x 68.7.
    step(0.5);
    EXPECT_EQ(slice->position(), at);
    EXPECT_FALSE(slice->isBusy());
    touchMove(group(2).places[3]);
    touchUp(group(2).places[3]);
    EXPECT_EQ(view().placed(2, 4)->opacity(), 255);
}

// One way of letting go of a topping and what must follow. Tool and place numbers count from 1;
// ohOh and toolReturn are how many times each sound plays, and placed tells whether the copy
// appears.
struct Release {
    const char* name;
    int tool;
    int dropOnPlace;  // 0: on the table away from every place
    bool placeAlreadyFilled;
    int ohOh, toolReturn;
    bool placed;
};
// Only an empty wrong place earns the "Oh_Oh" sound. A filled place counts like the bare table:
// the tool just goes back. Tool 2 is used throughout, with place 1 as the wrong one.
constexpr Release kReleases[] = {
    {"its own place", 2, 2, false, 0, 0, true},
    {"another empty place", 2, 1, false, 1, 1, false},
    {"a place already topped", 2, 1, true, 0, 1, false},
    {"the table", 2, 0, false, 0, 1, false},
};

TEST_F(PizzaToolsTest, EachToppingIsTakenOnlyOnItsOwnPlace) {
    for (int pizzaStep = 2; pizzaStep <= 5; ++pizzaStep) {
        for (const Release& r : kReleases) {
            SCOPED_TRACE(testing::Message() << "step " << pizzaStep << ", " << r.name);
            // Each case starts from a new launch, so no topping placed in one case is left over in
            // the next.
            open();
            pourSauce(1);
            for (int s = 2; s < pizzaStep; ++s) topGroup(s);
            waitForTools();
            // Fills the place with the tool that belongs there. This comes before clearEvents, so
            // its sounds are not counted with those of the drop under test.
            if (r.placeAlreadyFilled) dragToolHome(pizzaStep, r.dropOnPlace);
            clearEvents();
            const eng::Vec2 to = r.dropOnPlace ? group(pizzaStep).places[r.dropOnPlace - 1] : eng::Vec2{537, 150};
            dragTool(pizzaStep, r.tool, to);
            const double released = now();
            EXPECT_EQ(sfx("Oh_Oh.mp3").size(), static_cast<std::size_t>(r.ohOh));
            EXPECT_EQ(sfx("ToolReturn.mp3").size(), static_cast<std::size_t>(r.toolReturn));
            const auto files = sfxFiles();
            if (r.ohOh) {
                const auto oh = std::find(files.begin(), files.end(), "Oh_Oh.mp3");
                const auto back = std::find(files.begin(), files.end(), "ToolReturn.mp3");
                // Counting the sounds cannot show their order; the positions in the list prove
                // that the scolding comes before the return.
                EXPECT_LT(oh - files.begin(), back - files.begin());
            }
            EXPECT_EQ(view().placed(pizzaStep, r.tool)->opacity(), r.placed ? 255 : 0);
            // At most one topping of the group is placed by now and even the smallest group has
            // three, so the dot for this step is still to come.
            EXPECT_EQ(view().dotCounter(), pizzaStep - 1);
            if (r.placed) {
                EXPECT_EQ(view().tool(pizzaStep, r.tool)->position(), kOffScreen);
                EXPECT_EQ(view().tool(pizzaStep, r.tool)->opacity(), 0);
                EXPECT_EQ(sfx(kSparkleSound).size(), 1u);
                EXPECT_EQ(view().sparkle()->position(), group(pizzaStep).places[r.tool - 1]);
                EXPECT_EQ(view().selectedItem(), 0);
                EXPECT_TRUE(inputOn());  // no hold after a topping
                continue;
            }
            EXPECT_TRUE(sfx(kSparkleSound).empty());
            // The place that was dropped on keeps its state: a topped one stays at 255, an empty
            // one at 0.
            if (r.dropOnPlace) { EXPECT_EQ(view().placed(pizzaStep, r.dropOnPlace)->opacity(), r.placeAlreadyFilled ? 255 : 0); }
            stepTo(released + 0.5 + kFrame);
            EXPECT_EQ(view().tool(pizzaStep, r.tool)->position(), home(pizzaStep, r.tool));
            EXPECT_EQ(view().tool(pizzaStep, r.tool)->localZOrder(), 5);
        }
    }
}

TEST_F(PizzaToolsTest, TheHintLeadsTheFirstEmptyPlaceAndTheLastToppingBringsTheNextGroup) {
    open();
    pourSauce(1);
    const eng::Sprite* hand = view().hintLayer()->hand(0);
    // pourSauce steps one frame past the moment the meat is called on, and that frame is taken off
    // again. Later groups come on at the very release of the last topping, so there now() is used
    // as it is.
    double cameOn = now() - kFrame;  // the sauce's sparkle brought on the meat
    for (int pizzaStep = 2; pizzaStep <= 5; ++pizzaStep) {
        SCOPED_TRACE(pizzaStep);
        if (pizzaStep > 2) { EXPECT_TRUE(view().outline(pizzaStep)->isBusy()); }
        stepTo(cameOn + 1.0 + 2 * kFrame);
        ASSERT_TRUE(hand->isVisible());
        // Tool homes within a group are at least 74 apart in height, so a margin of 30 tells which
        // tool the hand starts from.
        EXPECT_NEAR(hand->position().y, home(pizzaStep, 1).y, 30);
        step(1.0);
        EXPECT_EQ(hand->position(), group(pizzaStep).places[0]);

        dragToolHome(pizzaStep, 1);
        EXPECT_FALSE(hand->isVisible());
        // No new hint after a placement that leaves the group open...
        EXPECT_EQ(firstTimeWhen([&] { return hand->isVisible(); }, 1.5), -1);
        // ...but a tool that goes home brings it back, for the first empty place.
        dragTool(pizzaStep, 3, {537, 150});
        step(0.5 + kFrame);
        ASSERT_TRUE(hand->isVisible());
        // Tool 3 was the one sent home, yet the hand starts at tool 2: the hint goes by the first
        // empty place and not by the tool last touched.
        EXPECT_NEAR(hand->position().y, home(pizzaStep, 2).y, 30);
        step(1.0);
        EXPECT_EQ(hand->position(), group(pizzaStep).places[1]);
        step(0.1);

        const int n = kToolCounts[pizzaStep - 1];
        // Stops one short of the full group to show that the dot comes with the last topping. In a
        // group of three this places only tool 2, and tool 3, sent home above, completes it.
        for (int k = 2; k < n; ++k) dragToolHome(pizzaStep, k);
        EXPECT_EQ(view().dotCounter(), pizzaStep - 1);
        dragToolHome(pizzaStep, n);
        EXPECT_EQ(view().dotCounter(), pizzaStep);
        EXPECT_EQ(view().currentStep(), pizzaStep + 1);
        if (pizzaStep < 5) { EXPECT_TRUE(view().tool(pizzaStep + 1, 1)->isBusy()); }  // the next group comes on at once
        cameOn = now();
    }
}

TEST_F(PizzaToolsTest, ThePizzaBakesByItselfWhileNothingAnswersTheChild) {
    open();
    toBaking(1);
    // Zero point for the times below: the panel is gone at 0.5 s, the oven starts at 0.5 + 0.7 =
    // 1.2 s and the bake ends at 1.2 + 5 = 6.2 s.
    const double topped = now();
    const eng::Sprite* hand = view().hintLayer()->hand(0);
    ASSERT_EQ(view().currentStep(), 6);
    EXPECT_EQ(view().dotCounter(), 5);
    EXPECT_FALSE(inputOn());
    stepTo(topped + 0.5 + kFrame);
    EXPECT_EQ(view().toolPanel()->position(), eng::Vec2(-500, 384));
    stepTo(topped + 0.7 + kFrame);
    // Input is back before the oven starts, so the touches below do reach the activity. It is the
    // step, not the input lock, that must leave them without effect.
    EXPECT_TRUE(inputOn());
    stepTo(topped + 1.2 - kFrame);
    EXPECT_FALSE(view().smoke(0)->isActive());
    stepTo(topped + 1.2 + kFrame);
    for (int k = 0; k < 5; ++k) EXPECT_TRUE(view().smoke(k)->isActive()) << k;
    EXPECT_EQ(view().background()->file(), "W4_AngBg2.jpg");
    EXPECT_EQ(view().flour()->position(), kOffScreen);

    // Touches on the pizza, the cutting start and where the panel stood do nothing.
    clearEvents();
    for (eng::Vec2 p : {kPizza, kCutStart, eng::Vec2{70, 471}}) drag(p, kCutEnd);
    EXPECT_TRUE(eventsOfType("sfx").empty());
    EXPECT_EQ(view().selectedItem(), 0);
    EXPECT_FALSE(hand->isVisible());
    EXPECT_FALSE(hand->isBusy());

    // stepTo aims at a fixed time, so the frames used up by the drags above do not shift this
    // check.
    stepTo(topped + 6.2 - kFrame);
    EXPECT_EQ(view().currentStep(), 6);
    stepTo(topped + 6.2 + kFrame);
    EXPECT_EQ(view().currentStep(), 7);
    EXPECT_EQ(view().dotCounter(), 5);  // the bake earns no dot
    // Events were cleared early in the bake, so this one sparkle belongs to its end and not to the
    // toppings.
    EXPECT_EQ(sfx(kSparkleSound).size(), 1u);
    EXPECT_EQ(view().sparkle()->position(), kPizza);
    for (int k = 0; k < 5; ++k) EXPECT_FALSE(view().smoke(k)->isActive()) << k;
    EXPECT_EQ(view().background()->file(), "W4_AngBg.jpg");
    EXPECT_EQ(view().dough()->file(), "W4_AngDough1.png");

    // The cut's hint: the guide line and a hand from the start to the end region.
    EXPECT_EQ(view().guideLine()->opacity(), 0);
    // As with the tools, the hint waits one second after its step begins: 6.2 + 1.0 = 7.2 s.
    stepTo(topped + 7.2 + kFrame);
    EXPECT_EQ(view().guideLine()->opacity(), 255);
    ASSERT_TRUE(hand->isVisible());
    step(1.0);
    EXPECT_EQ(hand->position(), kCutEnd);
}

}  // namespace
}  // namespace pizzatest
