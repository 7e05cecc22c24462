// The baked pizza: the cut along the guide line, the two halves and the two
// children who ask for them, the eating, the last dot and the children's
// exit, and a loop that never outlives the screen.
#include <algorithm>

#include "tests/activities/pizza_fixture.h"

#include "engine/Audio.h"
#include "engine/Particles.h"
#include "kit/HintHelper.h"
#include "screens/SettingPanel.h"

namespace pizzatest {
namespace {

using PizzaFeedingTest = PizzaFixture;

// Plays the activity by simulated touches from the baked pizza to the children's departure,
// checking positions, pictures, sounds and the times at which input is held or given back. The
// fixture brings the pizza to the state a test needs: toCutting leaves it at step 7, and toFeeding
// adds the cut and waits until input is on again. Where timing matters, a test keeps now() from
// the release and steps to offsets from it. Several tests clear the event log just before the
// action whose sounds they count. halfPicture ties a half to the poured sauce, so halfPicture(2,
// 1) is W4_AngPizzaPart2_1.png.
std::string halfPicture(int sauce, int h) {
    return "W4_AngPizzaPart" + std::to_string(sauce) + "_" + std::to_string(h) + ".png";
}

TEST_F(PizzaFeedingTest, AStrokeFromTheStartRegionToTheEndRegionCutsThePizzaInTwo) {
    for (int bottle : {1, 2}) {
        SCOPED_TRACE(bottle);
        open();
        toCutting(bottle);
        ASSERT_EQ(view().currentStep(), 7);
        clearEvents();
        touchDown(kCutStart);
        EXPECT_EQ(view().selectedItem(), 1);
        EXPECT_TRUE(view().trail()->isActive());
        EXPECT_TRUE(sfx("button.mp3").empty());
        touchMove({517, 400});
        EXPECT_EQ(view().trail()->position(), eng::Vec2(517, 400));
        touchMove(kCutEnd);
        touchUp(kCutEnd);

        EXPECT_EQ(view().currentStep(), 8);
        EXPECT_EQ(view().dotCounter(), 6);
        EXPECT_EQ(view().selectedItem(), 0);
        EXPECT_FALSE(view().trail()->isActive());
        EXPECT_EQ(sfx(kSparkleSound).size(), 1u);
        EXPECT_EQ(view().sparkle()->position(), kPizza);
        EXPECT_TRUE(sfx("Oh_Oh.mp3").empty());
        // The whole pizza gives way to its two halves, topped with the chosen sauce.
        EXPECT_EQ(view().sauceLayer()->position(), kOffScreen);
        EXPECT_EQ(view().dough()->position(), kOffScreen);
        for (int s = 2; s <= 5; ++s) {
            EXPECT_EQ(view().outline(s)->position(), kOffScreen) << s;
            for (int k = 1; k <= kToolCounts[s - 1]; ++k) EXPECT_EQ(view().placed(s, k)->position(), kOffScreen);
        }
        for (int h = 1; h <= 2; ++h) {
            EXPECT_EQ(view().half(h)->file(), halfPicture(bottle, h));
            EXPECT_EQ(view().half(h)->opacity(), 255);
            EXPECT_EQ(view().half(h)->position(), kHalfHomes[h - 1]);
            EXPECT_EQ(view().wantedHalf(h)->file(), halfPicture(bottle, h));
        }
        // The children come in while input waits.
        EXPECT_FALSE(inputOn());
        step(0.5 + kFrame);
        EXPECT_TRUE(inputOn());
        for (int c = 1; c <= 2; ++c) EXPECT_EQ(view().kid(c)->position(), kMouths[c - 1] - eng::Vec2(0, 250));
    }
}

TEST_F(PizzaFeedingTest, AFailedStrokeSaysOhOhAndTheNextStrokeCountsWhereverItStarts) {
    open();
    toCutting();
    // toCutting ends just after step 7 begins and the hint follows a second later, so this wait
    // brings the hand into view before any stroke is tried.
    step(1.0 + 2 * kFrame);
    const eng::Sprite* hand = view().hintLayer()->hand(0);
    ASSERT_TRUE(hand->isVisible());
    clearEvents();
    // A stroke that does not begin on the start region is no stroke at all.
    drag({600, 300}, kCutEnd);
    EXPECT_EQ(view().currentStep(), 7);
    EXPECT_TRUE(eventsOfType("sfx").empty());
    EXPECT_TRUE(hand->isVisible());

    drag(kCutStart, {700, 200});  // begun right, ended short
    EXPECT_FALSE(view().trail()->isActive());
    EXPECT_EQ(sfx("Oh_Oh.mp3").size(), 1u);
    EXPECT_EQ(view().currentStep(), 7);
    // The item stays 1 after the failed stroke. That is what lets the later stroke from (600, 300)
    // cut the pizza, although the same stroke did nothing at the top of the test.
    EXPECT_EQ(view().selectedItem(), 1);  // still armed
    EXPECT_EQ(view().guideLine()->opacity(), 255);
    step(kFrame);
    EXPECT_TRUE(hand->isVisible());  // shown again at once
    // The hand slides towards the end region, so its position is compared with a margin and not
    // exactly.
    EXPECT_NEAR(hand->position().x, kCutStart.x, 30);

    drag({600, 300}, kCutEnd);
    EXPECT_EQ(view().currentStep(), 8);
    EXPECT_EQ(view().dotCounter(), 6);
    // The count is still 1 from the short stroke, since the log was not cleared in between; the
    // successful cut added no second oh-oh.
    EXPECT_EQ(sfx("Oh_Oh.mp3").size(), 1u);
}

TEST_F(PizzaFeedingTest, EachChildEatsTheHalfItAsksForAndNoOther) {
    struct Drop {
        const char* name;
        int half;
        int child;  // 0: dropped on the table
        bool eaten;
        int ohOh;
    };
    // The rows cover both right pairs, both wrong pairs and a drop away from the children. A wrong
    // child costs an oh-oh, while the table just sends the half back without one.
    constexpr Drop kDrops[] = {
        {"half 1 to child 1", 1, 1, true, 0}, {"half 2 to child 2", 2, 2, true, 0},
        {"half 1 to child 2", 1, 2, false, 1}, {"half 2 to child 1", 2, 1, false, 1},
        {"half 1 on the table", 1, 0, false, 0},
    };
    for (const Drop& d : kDrops) {
        SCOPED_TRACE(d.name);
        open();
        toFeeding(2);
        clearEvents();
        touchDown(kGrabSpots[d.half - 1]);
        EXPECT_EQ(view().selectedItem(), d.half);
        // A taken half shrinks to 0.5 and rises to z 10 while it is carried. Going home has to
        // undo both, which the branch for uneaten halves checks.
        EXPECT_EQ(view().half(d.half)->scale(), 0.5f);
        EXPECT_EQ(view().half(d.half)->position(), kGrabSpots[d.half - 1]);
        EXPECT_EQ(view().half(d.half)->localZOrder(), 10);
        EXPECT_EQ(sfx("button.mp3").size(), 1u);
        const eng::Vec2 to = d.child ? kMouths[d.child - 1] : eng::Vec2{512, 600};
        touchMove(to);
        touchUp(to);
        // The times below count from the release: a half going home takes 0.5 s, a meal 1.2 s.
        const double released = now();
        EXPECT_EQ(sfx("Oh_Oh.mp3").size(), static_cast<std::size_t>(d.ohOh));
        EXPECT_EQ(view().isEating(), d.eaten);
        EXPECT_FALSE(inputOn());
        eng::Sprite* piece = view().half(d.half);
        if (!d.eaten) {
            EXPECT_EQ(sfx("ToolReturn.mp3").size(), 1u);
            const auto files = sfxFiles();
            EXPECT_EQ(files.back(), "ToolReturn.mp3");  // after any oh-oh
            stepTo(released + 0.5 + kFrame);
            EXPECT_EQ(piece->position(), kHalfHomes[d.half - 1]);
            EXPECT_EQ(piece->scale(), 1.0f);
            EXPECT_EQ(piece->localZOrder(), 1);
            EXPECT_EQ(view().selectedItem(), 0);
            EXPECT_EQ(view().dotCounter(), 6);
            // Input returns 0.05 s after the half has landed, so a new touch cannot catch it on
            // its way home.
            stepTo(released + 0.55 + kFrame);
            EXPECT_TRUE(inputOn());
            continue;
        }
        const int c = d.child;
        // The picture numbers do not follow the child's index: child 1 uses W4_CONKid4 and child 2
        // uses W4_CONKid1. Ending _2 is shown during the meal and _1 after it.
        const std::string kidId = c == 1 ? "4" : "1";
        const auto eat = sfx("W4_Eat.mp3");
        ASSERT_EQ(eat.size(), 1u);
        // The eating sound loops, so it goes on until something stops it. The test therefore looks
        // further down for one stop event carrying this sound's id.
        EXPECT_TRUE(eat[0]["loop"].get<bool>());
        EXPECT_TRUE(sfx("ToolReturn.mp3").empty());
        EXPECT_EQ(view().kid(c)->file(), "W4_CONKid" + kidId + "_2.png");
        // The drop from 255 to 254 can hardly be seen, so the exact value is checked.
        EXPECT_EQ(piece->opacity(), 254);
        EXPECT_EQ(piece->position(), kMouths[c - 1] + eng::Vec2(25, -2));
        // Halfway through the 1.2 s meal the half must be somewhere between its carried scale of
        // 0.5 and nothing, which shows that it shrinks gradually.
        stepTo(released + 0.6);
        EXPECT_GT(piece->scale(), 0.0f);
        EXPECT_LT(piece->scale(), 0.5f);
        stepTo(released + 1.2 - kFrame);
        EXPECT_FALSE(inputOn());
        EXPECT_TRUE(view().isEating());
        EXPECT_EQ(view().dotCounter(), 6);
        stepTo(released + 1.2 + kFrame);
        EXPECT_TRUE(inputOn());
        EXPECT_FALSE(view().isEating());
        const auto stops = eventsWhere([&](const gametest::json& e) {
            return e.value("type", "") == "sfx_stop" && e.value("id", 0) == eat[0]["id"].get<int>();
        });
        EXPECT_EQ(stops.size(), 1u);
        EXPECT_EQ(piece->scale(), 0.0f);
        EXPECT_EQ(view().kid(c)->file(), "W4_CONKid" + kidId + "_1.png");
        EXPECT_EQ(view().dotCounter(), 7);
        EXPECT_EQ(view().sparkle()->position(), kMouths[c - 1]);
        EXPECT_EQ(view().selectedItem(), 0);
        EXPECT_EQ(view().kid(c)->position(), kMouths[c - 1] - eng::Vec2(0, 250));  // one half left: both stay
    }
}

// A half is only eaten when the finger brings it onto the child: a plain
// tap on half 2 where it lies (its held box would reach the mouth) feeds
// nobody and sends it home.
TEST_F(PizzaFeedingTest, APlainTapOnAHalfFeedsNobody) {
    open();
    toFeeding();
    clearEvents();
    const int dots = view().dotCounter();
    touchDown({650, 230});
    ASSERT_EQ(view().selectedItem(), 2);
    touchUp({650, 230});
    step(kFrame);
    EXPECT_NE(view().half(2)->opacity(), 254);  // not eaten
    EXPECT_EQ(view().dotCounter(), dots);
    EXPECT_EQ(sfx("ToolReturn.mp3").size(), 1u);
    step(1.0);
    feed(2, 2);
    step(kFrame);
    EXPECT_TRUE(view().kid(2)->file().find("_2.png") != std::string::npos) << view().kid(2)->file();
}

// A half is taken wherever it is drawn, out to the crust and up to the
// cut; the spots that once took nothing are on half 1, and a touch off the
// pizza takes neither.
struct HalfTouch {
    eng::Vec2 at;
    int takes;
};
constexpr HalfTouch kHalfTouches[] = {
    {{350, 350}, 1}, {{370, 420}, 1}, {{600, 560}, 1}, {{445, 537}, 1}, {{700, 300}, 2},
    {{560, 190}, 2}, {{660, 266}, 2}, {{537 + 150, 384 + 150}, 0}, {{300, 600}, 0},
};

TEST_F(PizzaFeedingTest, AHalfIsTakenWhereverItIsDrawn) {
    for (const HalfTouch& t : kHalfTouches) {
        SCOPED_TRACE(testing::Message() << t.at.x << ", " << t.at.y);
        open();
        toFeeding();
        touchDown(t.at);
        EXPECT_EQ(view().selectedItem(), t.takes);
        touchUp(t.at);
    }
}

TEST_F(PizzaFeedingTest, AHalfBeingEatenOrFedCannotBeTakenAndTheHintSkipsIt) {
    open();
    toFeeding();
    const eng::Sprite* hand = view().hintLayer()->hand(0);
    feed(1, 1);
    const double fed = now();
    // The hint due after the children came in (a second after the cut) was
    // asked for before the child took a half: it does not start.
    EXPECT_LT(firstTimeWhen([&] { return hand->isVisible(); }, 1.0), 0);
    // Even with input forced back on, the shrinking half does not answer.
    eng::EventDispatcher::instance().setEnabled(true);
    clearEvents();
    touchDown(kGrabSpots[0]);
    EXPECT_EQ(view().selectedItem(), 1);  // still the eaten one's, until its child has done
    EXPECT_TRUE(sfx("button.mp3").empty());
    touchUp(kGrabSpots[0]);
    EXPECT_TRUE(sfx("ToolReturn.mp3").empty());
    stepTo(fed + 1.2 + kFrame);
    ASSERT_EQ(view().dotCounter(), 7);

    touchDown(kGrabSpots[0]);
    EXPECT_EQ(view().selectedItem(), 0);
    touchUp(kGrabSpots[0]);
    EXPECT_TRUE(sfx("button.mp3").empty());
    // Half 2, taken and let go, comes home with the hint for itself again.
    drag(kGrabSpots[1], {512, 600});
    EXPECT_FALSE(hand->isVisible());
    step(0.5 + kFrame);
    ASSERT_TRUE(hand->isVisible());
    EXPECT_NEAR(hand->position().x, kHalfHomes[1].x, 30);
    step(1.0);
    EXPECT_EQ(hand->position(), kMouths[1]);
}

TEST_F(PizzaFeedingTest, TheSecondChildsMealEndsTheGameAndBothChildrenLeave) {
    open();
    toFeeding();
    // Half 2 goes first here, so the game is also seen to end when child 1 is the last to eat.
    feed(2, 2);
    step(1.2 + kFrame);
    clearEvents();
    feed(1, 1);
    const double fed = now();
    // The background carries the timing of the ending: it is busy from this release through the
    // 1.2 s meal and the 0.5 s exit, and idle after that.
    EXPECT_TRUE(view().background()->isBusy());
    EXPECT_FALSE(view().returnNeeded());

    // Touches do nothing while the children's exit is timed.
    stepTo(fed + 0.6);
    eng::EventDispatcher::instance().setEnabled(true);
    touchDown(kGrabSpots[1]);
    EXPECT_FALSE(view().returnNeeded());
    touchUp(kGrabSpots[1]);

    stepTo(fed + 1.2 + kFrame);
    EXPECT_EQ(view().dotCounter(), 8);
    EXPECT_EQ(sfx("ViewCompletionSound.mp3").size(), 1u);
    // The last dot may still be growing at this moment, so a dot passes if it is busy or already
    // at full scale.
    for (int k = 0; k < 8; ++k) EXPECT_TRUE(view().filledDot(k)->isBusy() || view().filledDot(k)->scale() == 1) << k;
    for (int k = 0; k < 9; ++k) EXPECT_TRUE(view().celebration(k)->isActive()) << k;
    EXPECT_TRUE(view().panel()->levelButton()->isBusy());
    EXPECT_FALSE(view().isEating());
    step(0.5 + kFrame);
    // The children leave by opposite sides: child 1 ends at x = 201 - 700 = -499 and child 2 at x
    // = 800 + 700 = 1500.
    EXPECT_EQ(view().kid(1)->position(), kMouths[0] - eng::Vec2(700, 250));
    EXPECT_EQ(view().kid(2)->position(), kMouths[1] + eng::Vec2(700, -250));
    EXPECT_FALSE(view().background()->isBusy());

    // The game stays on screen, with nothing left to take.
    clearEvents();
    for (eng::Vec2 p : {kGrabSpots[0], kGrabSpots[1], kPizza}) drag(p, kMouths[0]);
    step(1.0);
    EXPECT_TRUE(eventsOfType("sfx").empty());
    EXPECT_EQ(view().dotCounter(), 8);
}

TEST_F(PizzaFeedingTest, LeavingWhileAChildEatsStopsTheEatingSound) {
    open();
    toFeeding();
    feed(1, 1);
    ASSERT_TRUE(view().isEating());
    step(0.3);
    // Input is off during the meal, so it is forced on for the tap on the level button to arrive.
    eng::EventDispatcher::instance().setEnabled(true);
    tap(view().panel()->levelButton());
    step(1.1);
    EXPECT_EQ(layerClass(), "SubLevel2");
    EXPECT_TRUE(eng::Audio::instance().playingLoops().empty());
    const auto eat = sfx("W4_Eat.mp3");
    ASSERT_EQ(eat.size(), 1u);
    // The loop may be ended by its own id or by a stop of all sounds; either one counts, as long
    // as the sound does not play on in the next screen.
    const auto stops = eventsWhere([&](const gametest::json& e) {
        return (e.value("type", "") == "sfx_stop" && e.value("id", 0) == eat[0]["id"].get<int>()) ||
               e.value("type", "") == "sfx_stop_all";
    });
    EXPECT_FALSE(stops.empty());
}

}  // namespace
}  // namespace pizzatest
