// Dragging trays in the counting activity: taking one, the drop on the
// child's mouth or elsewhere, eating the right one, the hint hand and the
// touch lock around a round's end.
#include <algorithm>

#include "tests/activities/counting_fixture.h"
#include "tests/activities/counting_grab.h"

#include "engine/Particles.h"
#include "kit/HintHelper.h"

namespace countingtest {
namespace {

using CountingDragTest = CountingFixture;

constexpr const char* kSparkleSound = "particles_sparkle_small 2.mp3";

// The recording that speaks a group's size: three fruits give W4_3.mp3.
std::string countVoice(int fruits) { return "W4_" + std::to_string(fruits) + ".mp3"; }


// Tries every grab point on every tray, each on a fresh launch so that no held tray or lock
// carries over from the case before.
TEST_F(CountingDragTest, ATouchInsideATraysBoxTakesItAndSpeaksItsCount) {
    for (int j = 0; j < 3; ++j) {
        for (const GrabCase& c : kGrabs) {
            SCOPED_TRACE(testing::Message() << "tray " << j << " at " << c.across.x << ", " << c.across.y << " + "
                                            << c.beyond.x << ", " << c.beyond.y);
            open();
            stepToSinceSetUp(kRoundReady);
            // Drops the sounds of the opening, so that the counts below belong to this touch
            // alone.
            clearEvents();
            const eng::Vec2 home = view().tray(j)->position();
            const eng::Vec2 at = grabPoint(view().tray(j), c);
            touchDown(onScreen(at));
            EXPECT_EQ(view().returnOnRelease(), true);
            step(kFrame);
            const int fruits = visibleChildren(view().tray(j));
            if (!c.takes) {
                // selectedTray() counts from 1, and 0 means that no tray is held; tray j therefore
                // reads as j + 1.
                EXPECT_EQ(view().selectedTray(), 0);
                EXPECT_EQ(view().tray(j)->position(), home);
                EXPECT_TRUE(eventsOfType("sfx").empty());
                EXPECT_FALSE(view().trail()->isActive());
                continue;
            }
            EXPECT_EQ(view().selectedTray(), j + 1);
            EXPECT_EQ(view().tray(j)->position(), at);  // under the finger, no grab offset
            EXPECT_EQ(view().tray(j)->localZOrder(), 5);  // over the fridge door too
            EXPECT_EQ(sfx("button.mp3").size(), 1u);
            EXPECT_EQ(sfx(countVoice(fruits)).size(), 1u);
            EXPECT_TRUE(view().trail()->isActive());
            EXPECT_EQ(view().trail()->position(), at);

            const eng::Vec2 moved = at + eng::Vec2(-120, 40);
            touchMove(onScreen(moved));
            EXPECT_EQ(view().tray(j)->position(), moved);
            // The trail has to follow the finger along with the tray, and it goes out as soon as
            // the finger lifts.
            EXPECT_EQ(view().trail()->position(), moved);
            touchUp(onScreen(moved));
            EXPECT_FALSE(view().trail()->isActive());
        }
    }
}

// One way of letting a tray go and what must follow. Only the right tray on the mouth is eaten;
// the others slide back with one ToolReturn, and the oh-oh is kept for a wrong tray on the mouth.
struct Release {
    const char* name;
    bool rightTray;
    bool onMouth;
    bool moved;  // false: a tap, lifted where it was touched
    int ohOh, toolReturn;
    bool eaten;
};
constexpr Release kReleases[] = {
    {"right tray on the mouth", true, true, true, 0, 0, true},
    {"right tray elsewhere", true, false, true, 0, 1, false},
    {"wrong tray on the mouth", false, true, true, 1, 1, false},
    {"wrong tray elsewhere", false, false, true, 0, 1, false},
    {"right tray tapped", true, false, false, 0, 1, false},
    {"wrong tray tapped", false, false, false, 0, 1, false},
};

// Runs every row of kReleases on a fresh launch. Both outcomes start with the touch lock; after
// that the eaten tray stays on the mouth, while the others are followed home and until input
// returns.
TEST_F(CountingDragTest, ATrayNotEatenSlidesBackToItsShelf) {
    for (const Release& r : kReleases) {
        SCOPED_TRACE(r.name);
        open();
        stepToSinceSetUp(kRoundReady);
        const int j = r.rightTray ? view().correctTray() : wrongTray();
        const eng::Vec2 home = view().tray(j)->position();
        const eng::Vec2 from = trayOnScreen(j);
        // A tap ends where it began, a miss ends at (420, 650), away from the mouth.
        const eng::Vec2 to = r.onMouth ? mouthOnScreen() : r.moved ? onScreen({420, 650}) : from;
        if (r.moved) {
            drag(from, to);
        } else {
            tapAt(from);
        }
        const double released = now();
        EXPECT_EQ(sfx("Oh_Oh.mp3").size(), static_cast<std::size_t>(r.ohOh));
        EXPECT_EQ(sfx("ToolReturn.mp3").size(), static_cast<std::size_t>(r.toolReturn));
        EXPECT_EQ(view().isEating(), r.eaten);
        // Input locks at the release itself, whether the tray is eaten or returned, so a second
        // touch can't catch a tray on its way.
        EXPECT_FALSE(inputOn());
        if (r.ohOh) {
            // The oh-oh comes before the slide's sound.
            const auto all = eventsOfType("sfx");
            std::vector<std::string> files;
            for (const auto& e : all) files.push_back(e["file"]);
            const auto oh = std::find(files.begin(), files.end(), "Oh_Oh.mp3");
            const auto back = std::find(files.begin(), files.end(), "ToolReturn.mp3");
            // Both sounds are logged in the order they were played, so comparing their places in
            // the list compares their times.
            EXPECT_LT(oh - files.begin(), back - files.begin());
        }
        if (r.eaten) {
            // Eating clears the flag that sends a released tray home, and the tray is let go at
            // once. The slide checks below don't apply, hence the continue.
            EXPECT_FALSE(view().returnOnRelease());
            EXPECT_EQ(view().selectedTray(), 0);
            EXPECT_EQ(view().tray(j)->position(), kDropZoneAt);
            continue;
        }
        EXPECT_EQ(view().selectedTray(), j + 1);  // until it is home
        stepTo(released + 0.25);
        // A tapped tray was touched at its centre point and never left home, so only a dragged one
        // can be seen on its way.
        if (r.moved) {
            EXPECT_NE(view().tray(j)->position(), home);
        }
        stepTo(released + 0.5 + kFrame);
        EXPECT_EQ(view().tray(j)->position(), home);
        EXPECT_EQ(view().tray(j)->localZOrder(), 3);
        EXPECT_EQ(view().selectedTray(), 0);
        // The slide takes 0.5 s but the lock lasts until 0.55 s, so the tray is home and
        // deselected before touches count again.
        EXPECT_FALSE(inputOn());
        stepTo(released + 0.55 + kFrame);
        EXPECT_TRUE(inputOn());
        // A failed try costs nothing and earns nothing: no dot is filled and the same round goes
        // on.
        EXPECT_EQ(view().dotCounter(), 0);
        EXPECT_EQ(view().roundIndex(), 0);
    }
}

// Follows one right drop along its timeline: eating until 1.0 s, the dot and praise at 1.15 s,
// input back at 1.2 s, the next round at kRoundTurnover. Most steps are checked close to their
// moment, so a shifted delay fails here.
TEST_F(CountingDragTest, TheRightTrayIsEatenThenTheChildLeavesAndTheNextComes) {
    open();
    stepToSinceSetUp(kRoundReady);
    const int j = view().correctTray();
    const int child = view().kidPicture();
    // The same sprite is kept for the whole test, since its place, order and scale are followed
    // from the drop until it has shrunk away.
    eng::Sprite* tray = view().tray(j);
    dragTrayToMouth(j);
    const double dropped = now();

    EXPECT_FALSE(inputOn());
    EXPECT_EQ(tray->position(), kDropZoneAt);
    EXPECT_EQ(tray->localZOrder(), 3);
    EXPECT_EQ(view().selectedTray(), 0);
    EXPECT_FALSE(view().trail()->isActive());
    EXPECT_EQ(view().kid(child)->file(), "W4_CONKid" + std::to_string(child) + "_2.png");
    const auto eat = sfx("W4_Eat.mp3");
    ASSERT_EQ(eat.size(), 1u);
    // The eating sound loops, so it goes on until something stops it; the stop is checked further
    // down.
    EXPECT_TRUE(eat[0]["loop"].get<bool>());

    // The tray stays at full size at first, then shrinks; it is part of the way at 0.6 s and gone
    // at 1.0 s.
    stepTo(dropped + 0.2);
    EXPECT_EQ(tray->scale(), 1.0f);
    stepTo(dropped + 0.6);
    EXPECT_GT(tray->scale(), 0.0f);
    EXPECT_LT(tray->scale(), 1.0f);
    // One frame before the end nothing has finished yet, and one frame after it everything has.
    // Together the two checks pin the moment to 1.0 s.
    stepTo(dropped + 1.0 - kFrame);
    EXPECT_TRUE(sfx(kSparkleSound).empty());
    EXPECT_TRUE(view().isEating());

    stepTo(dropped + 1.0 + kFrame);
    EXPECT_EQ(tray->scale(), 0.0f);
    EXPECT_EQ(sfx(kSparkleSound).size(), 1u);
    EXPECT_TRUE(view().sparkle()->isActive());
    EXPECT_EQ(view().sparkle()->position(), kDropZoneAt);
    EXPECT_FALSE(view().isEating());
    // Matches the stop to the eating loop by its id, so stopping some other sound does not count.
    // The defaults in value() let events without these keys pass through.
    const auto stops = eventsWhere([&](const gametest::json& e) {
        return e.value("type", "") == "sfx_stop" && e.value("id", 0) == eat[0]["id"].get<int>();
    });
    EXPECT_EQ(stops.size(), 1u);
    EXPECT_EQ(view().kid(child)->file(), "W4_CONKid" + std::to_string(child) + "_1.png");
    // The dot comes 0.15 s after the sparkle, not with it.
    EXPECT_EQ(view().dotCounter(), 0);

    stepTo(dropped + 1.15 + kFrame);
    EXPECT_EQ(view().dotCounter(), 1);
    EXPECT_TRUE(view().filledDot(0)->isBusy());
    int praise = 0;
    // Any of the three voices will do, but exactly one may speak, so their counts are added up.
    for (const char* voice : {"Welldone.mp3", "Grate.mp3", "Good Job.mp3"})
        praise += static_cast<int>(sfx(voice).size());
    EXPECT_EQ(praise, 1);
    EXPECT_EQ(view().bubble()->opacity(), 0);
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(view().numberSprite(k)->opacity(), 0);
    // The fridge shuts and the bubble and numbers fade as the round ends, which leaves the scene
    // ready for the next child.
    EXPECT_EQ(view().closedFridge()->opacity(), 255);
    EXPECT_EQ(view().openFridge()->opacity(), 0);
    EXPECT_FALSE(inputOn());

    // Input returns before the next round is laid out, which leaves a gap in which touches arrive
    // but no tray may answer.
    stepTo(dropped + 1.2 + kFrame);
    EXPECT_TRUE(inputOn());
    stepTo(dropped + kRoundTurnover - kFrame);
    EXPECT_EQ(view().roundIndex(), 0);
    stepTo(dropped + kRoundTurnover + kFrame);
    // By now the fed child has walked off to the left, while the next one has only started its own
    // walk.
    EXPECT_EQ(view().kid(child)->position().x, -599);
    EXPECT_EQ(view().roundIndex(), 1);
    // The eaten tray had shrunk to 0, so the new round must bring it back to full size with the
    // others.
    for (int t = 0; t < 3; ++t) EXPECT_EQ(view().tray(t)->scale(), 1.0f);
    EXPECT_TRUE(view().kid(view().kidPicture())->isBusy());  // the next child walks in
}

TEST_F(CountingDragTest, NoTrayCanBeTakenUntilTheNextRoundIsLaidOut) {
    // Input is back 1.2 s after the drop, but the eaten tray still sits,
    // shrunk to nothing, on the mouth until the next round 1.65 s after it.
    open();
    stepToSinceSetUp(kRoundReady);
    const int eaten = view().correctTray();
    const int other = wrongTray();
    dragTrayToMouth(eaten);
    const double dropped = now();
    // 1.3 s lies inside that gap, after input returns at 1.2 s and before the round at 1.65 s. The
    // gestures below have to fit in the 0.35 s that are left.
    stepTo(dropped + 1.3);
    ASSERT_TRUE(inputOn());
    clearEvents();

    tapAt(mouthOnScreen());  // where the eaten tray is
    drag(mouthOnScreen(), mouthOnScreen() + eng::Vec2(5, 5));
    // Taken before the drag, so that any move of the tray would show.
    const eng::Vec2 otherHome = view().tray(other)->position();
    drag(trayOnScreen(other), mouthOnScreen());
    drag(onScreen({500, 700}), onScreen({520, 650}));  // away from every tray
    EXPECT_EQ(view().selectedTray(), 0);
    EXPECT_EQ(view().tray(other)->position(), otherHome);
    EXPECT_EQ(view().tray(eaten)->position(), kDropZoneAt);
    EXPECT_TRUE(eventsOfType("sfx").empty());

    stepTo(dropped + kRoundTurnover + kFrame);
    EXPECT_EQ(view().roundIndex(), 1);
    // One dot, from the first drop alone: the touches in the gap neither filled another nor held
    // up the round.
    EXPECT_EQ(view().dotCounter(), 1);
    stepTo(now() + kRoundReady);
    // The new round takes trays again, the once-eaten one included.
    touchDown(trayOnScreen(eaten));
    EXPECT_EQ(view().selectedTray(), eaten + 1);
    touchUp(trayOnScreen(eaten));
}

// Taking a tray raises it to z 5, above the closed door at 4, so it can be dragged in front of a
// door that is still shut.
TEST_F(CountingDragTest, ATrayCanBeTakenWhileTheDoorIsStillClosed) {
    open();
    stepToSinceSetUp(0.6);
    ASSERT_EQ(view().closedFridge()->opacity(), 255);
    const int j = wrongTray();
    touchDown(trayOnScreen(j));
    EXPECT_EQ(view().selectedTray(), j + 1);
    // Drawn after the closed door (z 4) among the layer's children.
    const auto& order = view().children();
    // The position in the child list stands for the drawing order: a later child is painted over
    // an earlier one.
    const auto at = [&](const eng::Node* n) { return std::find(order.begin(), order.end(), n) - order.begin(); };
    EXPECT_GT(at(view().tray(j)), at(view().closedFridge()));
    touchUp(trayOnScreen(j));
    EXPECT_EQ(sfx("ToolReturn.mp3").size(), 1u);
}

TEST_F(CountingDragTest, ARoundSolvedBeforeTheDoorOpensKeepsItShutAndShowsNoHint) {
    // Trays answer while the door is still closed, so the first round can be
    // over before its door was due to open (1.5 s): the child walks out with
    // the door shut, and the next door opens a second after the next number.
    open();
    stepToSinceSetUp(0.1);
    const eng::Sprite* hand = view().hintLayer()->hand(0);
    dragTrayToMouth(view().correctTray());
    ASSERT_TRUE(view().isEating());
    // In time since set-up: the next child is in 0.5 s after the next round
    // is laid out, and the door opens a second later.
    const double nextDoor = sinceSetUp() + kRoundTurnover + kRoundReady;
    // Finds the very first opening. If the first round's door still opened at its old time of 1.5
    // s, that earlier time would be returned and the check below would fail.
    const double opened =
        firstTimeWhen([&] { return view().openFridge()->opacity() == 255; }, nextDoor + 1);
    EXPECT_NEAR(opened, nextDoor, 2 * kFrame);
    EXPECT_EQ(view().roundIndex(), 1);
    EXPECT_EQ(view().closedFridge()->opacity(), 0);
    // firstTimeWhen answers -1 when the condition never holds before the limit, so here -1 means
    // that no hint came.
    EXPECT_EQ(firstTimeWhen([&] { return hand->isVisible() || hand->isBusy(); }, sinceSetUp() + 3),
              -1);
}

// Runs once with each kind of tray, because a touch on either must end the hint, though only the
// right one ends the round.
TEST_F(CountingDragTest, TheHintSlidesToTheMouthInTheFirstRoundOnlyUntilATrayIsTouched) {
    for (bool touchWrongTray : {false, true}) {
        SCOPED_TRACE(touchWrongTray ? "wrong tray touched" : "right tray touched");
        open();
        const eng::Sprite* hand = view().hintLayer()->hand(0);
        // One frame before kRoundReady and one after it: the hand appears together with the round
        // being ready, not earlier.
        stepToSinceSetUp(kRoundReady - kFrame);
        EXPECT_FALSE(hand->isVisible());
        stepToSinceSetUp(kRoundReady + kFrame);
        ASSERT_TRUE(hand->isVisible());
        const eng::Vec2 start = view().tray(view().correctTray())->position();
        // Setting off from the right tray (a frame of the slide at most).
        EXPECT_NEAR(hand->position().x, start.x, 30);
        EXPECT_NEAR(hand->position().y, start.y, 30);
        stepTo(now() + 1.0);  // half of the 2 s slide
        EXPECT_EQ(hand->position(), kDropZoneAt);
        step(4.0);
        EXPECT_TRUE(hand->isBusy());  // it keeps sliding until hidden

        // The touch alone hides the hand and stops its slide, before the tray is moved or dropped.
        touchDown(trayOnScreen(touchWrongTray ? wrongTray() : view().correctTray()));
        EXPECT_FALSE(hand->isVisible());
        EXPECT_FALSE(hand->isBusy());
        touchMove(mouthOnScreen());
        touchUp(mouthOnScreen());
        // Long enough for either outcome: the right tray brings the next round, the wrong one is
        // back on its shelf with input on.
        step(kRoundTurnover + kFrame);
        // After a wrong drop the first round is still open and the hint must stay away. Solving it
        // here brings both cases to round index 1, where the loop starts.
        if (touchWrongTray) {
            EXPECT_FALSE(hand->isVisible());
            solveRound();
        }
        // Rounds 2 to 5: never a hint.
        for (int round = 1; round < 5; ++round) {
            ASSERT_EQ(view().roundIndex(), round);
            const double start = sinceSetUp();
            // A negative result means the hand never showed. The window runs 0.5 s past
            // kRoundReady, the moment at which the first round's hint appeared.
            EXPECT_LT(firstTimeWhen([&] { return hand->isVisible() || hand->isBusy(); },
                                    start + kRoundReady + 0.5),
                      0);
            solveRound();
        }
    }
}

}  // namespace
}  // namespace countingtest
