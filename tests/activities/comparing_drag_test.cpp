// Dragging groups onto the balance: taking one, the drop on the right pan or
// elsewhere, the right group weighed and carried off in the cart, the hint
// hand, and the touch lock around a round's end.
#include <algorithm>

#include "tests/activities/comparing_fixture.h"
#include "tests/activities/counting_grab.h"

#include "engine/Particles.h"
#include "kit/HintHelper.h"
#include "tests/support/ThroughChooser.h"

namespace comparingtest {
namespace {

using ComparingDragTest = ComparingFixture;

// Tries each grab point on each of the three trays from a fresh launch. A point that takes the
// tray is followed through touch, move and release; one that misses must leave tray, trail and
// sound untouched.
TEST_F(ComparingDragTest, ATouchInsideATraysBoxTakesItAndSpeaksItsCount) {
    for (int j = 0; j < 3; ++j) {
        for (const countingtest::GrabCase& c : countingtest::kGrabs) {
            SCOPED_TRACE(testing::Message() << "tray " << j << " at " << c.across.x << ", " << c.across.y << " + "
                                            << c.beyond.x << ", " << c.beyond.y);
            open();
            stepToSinceSetUp(kRoundReady);
            clearEvents();
            const eng::Vec2 home = view().tray(j)->position();
            const eng::Vec2 at = countingtest::grabPoint(view().tray(j), c);
            touchDown(onScreen(at));
            step(kFrame);
            if (!c.takes) {
                // selectedTray() counts from 1 and keeps 0 for none, while tray() counts from 0;
                // taking tray j therefore reports j + 1.
                EXPECT_EQ(view().selectedTray(), 0);
                EXPECT_EQ(view().tray(j)->position(), home);
                EXPECT_TRUE(eventsOfType("sfx").empty());
                EXPECT_FALSE(view().trail()->isActive());
                continue;
            }
            EXPECT_EQ(view().selectedTray(), j + 1);
            EXPECT_EQ(view().tray(j)->position(), at);  // under the finger, no grab offset
            EXPECT_EQ(view().tray(j)->localZOrder(), 20);
            EXPECT_EQ(sfx("button.mp3").size(), 1u);
            // The spoken number is built from the items visible on the tray, so a tray showing 4
            // must play "W4_4.mp3".
            EXPECT_EQ(sfx("W4_" + std::to_string(visibleChildren(view().tray(j))) + ".mp3").size(), 1u);
            EXPECT_TRUE(view().trail()->isActive());
            EXPECT_EQ(view().trail()->position(), at + eng::Vec2(0, 40));

            // The tray and its trail follow the finger exactly, the trail staying 40 above it.
            const eng::Vec2 moved = at + eng::Vec2(-150, 30);
            touchMove(onScreen(moved));
            EXPECT_EQ(view().tray(j)->position(), moved);
            EXPECT_EQ(view().trail()->position(), moved + eng::Vec2(0, 40));
            touchUp(onScreen(moved));
            EXPECT_FALSE(view().trail()->isActive());
        }
    }
}

// One way of letting go of a group, with the sounds and the outcome expected. The corner rows rest
// on half the tray's size, 33 x 11: with its middle at (-33, -11) from the pan's corner the two
// boxes just touch, and at x = -34 they miss by 1.
struct Release {
    const char* name;
    bool rightTray;
    eng::Vec2 to;  // in the layer (from the pan's lower-left corner when fromPan); the tray's home when tapped
    bool tapped;
    // How often each sound must play: "Oh_Oh.mp3" for a wrong group on the pan, "ToolReturn.mp3"
    // whenever the group slides back.
    int ohOh, toolReturn;
    bool weighed;
    // Defaults to false, so rows that leave it out give their point in the layer's coordinates.
    bool fromPan = false;
};
// The pan as it hangs takes a group whose tray (66 x 22 on the shelves)
// meets its picture's box.
constexpr Release kReleases[] = {
    {"right group on the pan", true, {410, 540}, false, 0, 0, true},
    {"right group on the pan's corner", true, {-33, -11}, false, 0, 0, true, true},
    {"right group just off the pan", true, {-34, 20}, false, 0, 1, false, true},
    {"right group elsewhere", true, {600, 650}, false, 0, 1, false},
    {"wrong group on the pan", false, {410, 540}, false, 1, 1, false},
    {"wrong group elsewhere", false, {600, 650}, false, 0, 1, false},
    {"right group tapped", true, {}, true, 0, 1, false},
    {"wrong group tapped", false, {}, true, 0, 1, false},
};

// Releases a group in each way of the table. Weighed rows are checked just at the moment of
// release; the others are followed home, where shelf, beam, dots and praise must be as before.
TEST_F(ComparingDragTest, AGroupNotWeighedSlidesBackToItsShelfAndTheBeamStaysTilted) {
    for (const Release& r : kReleases) {
        SCOPED_TRACE(r.name);
        open();
        stepToSinceSetUp(kRoundReady + 0.1);
        // Read once the beam has its tilt for the round, to be compared with after the group is
        // home again.
        const float tilt = view().beam()->rotation();
        const int j = r.rightTray ? view().correctTray() : wrongTray();
        const eng::Vec2 home = view().tray(j)->position();
        if (r.tapped) {
            // A tap lets go at the shelf itself. The group counts as dropped off the pan, so even
            // a wrong one gets no oh-oh.
            tapAt(trayOnScreen(j));
        } else {
            drag(trayOnScreen(j), onScreen(r.fromPan ? view().dropArea().origin + r.to : r.to));
        }
        const double released = now();
        EXPECT_EQ(sfx("Oh_Oh.mp3").size(), static_cast<std::size_t>(r.ohOh));
        EXPECT_EQ(sfx("ToolReturn.mp3").size(), static_cast<std::size_t>(r.toolReturn));
        EXPECT_EQ(sfx(kSparkleSound).size(), r.weighed ? 1u : 0u);
        // Input is locked by either outcome, whether the group is weighed or slides back.
        EXPECT_FALSE(inputOn());
        // Counting sounds cannot show their order, so the file names are listed as they were
        // played and the first positions compared.
        if (r.ohOh) {  // the oh-oh comes before the slide's sound
            std::vector<std::string> files;
            for (const auto& e : eventsOfType("sfx")) files.push_back(e["file"]);
            EXPECT_LT(std::find(files.begin(), files.end(), "Oh_Oh.mp3"),
                      std::find(files.begin(), files.end(), "ToolReturn.mp3"));
        }
        if (r.weighed) {
            // A weighed group is let go at once and no longer returns on release; what happens to
            // it afterwards is followed in the next test.
            EXPECT_FALSE(view().returnOnRelease());
            EXPECT_EQ(view().selectedTray(), 0);
            continue;
        }
        EXPECT_EQ(view().selectedTray(), j + 1);  // until it is home
        // The slide lasts 0.5 s and touches come back 0.05 s after it. Between the two the tray is
        // already home and deselected but input is still locked.
        stepTo(released + 0.5 + kFrame);
        EXPECT_EQ(view().tray(j)->position(), home);
        EXPECT_EQ(view().tray(j)->localZOrder(), 3);
        EXPECT_EQ(view().selectedTray(), 0);
        EXPECT_FALSE(inputOn());
        stepTo(released + 0.55 + kFrame);
        EXPECT_TRUE(inputOn());
        EXPECT_EQ(view().beam()->rotation(), tilt);
        EXPECT_FALSE(view().panFront()->isVisible());
        EXPECT_EQ(praiseCount(), 0);
        EXPECT_EQ(view().dotCounter(), 0);
    }
}

// Follows one correct drop along its timeline: seated on the pan at 0.3 s, jumping from 0.8 s to
// 1.8 s, input back at 2.0 s, cart leaving from 2.1 s to 4.1 s, next round at kRoundTurnover.
// Times count from the drop.
TEST_F(ComparingDragTest, TheRightGroupLevelsTheBeamJumpsIntoTheCartAndRidesOff) {
    open();
    stepToSinceSetUp(kRoundReady + 0.1);
    const int j = view().correctTray();
    eng::Sprite* group = view().tray(j);
    dragTrayToPan(j);
    const double dropped = now();

    EXPECT_FALSE(inputOn());
    EXPECT_EQ(view().sparkle()->position(), kRightPan);
    EXPECT_TRUE(view().sparkle()->isActive());
    // All three trays go to 254, not just the weighed one, and are back at 255 when the next round
    // is laid out.
    for (int t = 0; t < 3; ++t) EXPECT_EQ(view().tray(t)->opacity(), 254) << t;
    // The group shrinks to 0.8 for the pan, grows to 1.5 in the cart, and the trays stand at 1.1
    // again in the next round.
    EXPECT_EQ(group->scale(), 0.8f);
    EXPECT_FALSE(view().trail()->isActive());

    stepTo(dropped + 0.3 + kFrame);
    EXPECT_EQ(group->position(), kPanSeat);
    EXPECT_EQ(view().beam()->rotation(), 0.0f);
    // The z of 6 goes together with the pan's front, which is shown now and hidden again for the
    // next round.
    EXPECT_EQ(group->localZOrder(), 6);
    EXPECT_TRUE(view().panFront()->isVisible());
    EXPECT_EQ(praiseCount(), 1);

    stepTo(dropped + 0.8 - kFrame);
    EXPECT_EQ(group->position(), kPanSeat);
    // Halfway through the jump, with the group in the air, its z goes from 6 to 16. One frame
    // before that it must still be 6.
    stepTo(dropped + 1.3 - kFrame);
    EXPECT_GT(group->position().y, 535);  // up in its jump
    EXPECT_EQ(group->localZOrder(), 6);
    stepTo(dropped + 1.3 + kFrame);
    EXPECT_EQ(group->localZOrder(), 16);  // between the cart's back and front
    stepTo(dropped + 1.8 + kFrame);
    EXPECT_EQ(group->position(), kCartSeat);
    EXPECT_FLOAT_EQ(group->scale(), 1.5f);
    // The cart waits until the group has landed; leaving earlier would pull it from under the
    // jump.
    EXPECT_EQ(view().shopBack()->position(), kShopHome);
    stepTo(dropped + 2.0 + kFrame);
    EXPECT_TRUE(inputOn());

    // The cart leaves 2.1 s after the drop and is gone 2 s later.
    stepTo(dropped + 2.1 + 1.0);
    // Half of the 2 s drive over 1400 puts the cart at 405 + 700 = 1105. The tolerance is the
    // distance of one frame at 1400 / 2 = 700 a second.
    EXPECT_NEAR(view().shopBack()->position().x, 405 + 700, 1400 * kFrame / 2 + 0.01);
    stepTo(dropped + 4.1 + kFrame);
    EXPECT_EQ(view().shopBack()->position(), eng::Vec2(1805, 0));
    EXPECT_EQ(view().shopFront()->position(), eng::Vec2(1805, 0));
    // The cart being gone does not end the round: dot and round index wait for the turnover.
    EXPECT_EQ(view().dotCounter(), 0);
    EXPECT_EQ(view().roundIndex(), 0);

    stepTo(dropped + kRoundTurnover + kFrame);
    EXPECT_EQ(view().dotCounter(), 1);
    EXPECT_TRUE(view().filledDot(0)->isBusy());
    EXPECT_EQ(praiseCount(), 1);  // the dot brings no second praise
    EXPECT_EQ(view().roundIndex(), 1);
    EXPECT_FALSE(view().panFront()->isVisible());
    // The sprites of the trays are used again in each round, so what the drop changed has to be
    // put back: opacity, scale and z order.
    for (int t = 0; t < 3; ++t) {
        EXPECT_EQ(view().tray(t)->opacity(), 255) << t;
        EXPECT_EQ(view().tray(t)->scale(), 1.1f) << t;
        EXPECT_EQ(view().tray(t)->localZOrder(), 3) << t;
    }
    EXPECT_TRUE(view().shopBack()->isBusy());  // the next cart rolls in
    EXPECT_LT(view().shopBack()->position().x, 0);
}

TEST_F(ComparingDragTest, TheGroupKeepsItsSeatInTheCartAllTheWayOut) {
    // The cart's pictures go from (405, 0) to (1805, 0); the group rides 1400
    // along with them, so it neither slides nor sinks behind the near panel.
    open();
    stepToSinceSetUp(kRoundReady);
    eng::Sprite* group = view().tray(view().correctTray());
    dragTrayToPan(view().correctTray());
    const double dropped = now();
    // The group's offset from the cart while both are at rest. It must stay the same at each
    // sample of the drive, whatever the cart's speed.
    const eng::Vec2 seat = kCartSeat - kShopHome;
    // Samples each quarter second from 2.1 to 4.1. The added frame keeps the last sample in even
    // if the repeated additions round slightly upwards.
    for (double t = 2.1; t <= 4.1 + kFrame; t += 0.25) {
        stepTo(dropped + t);
        const eng::Vec2 offset = group->position() - view().shopFront()->position();
        EXPECT_NEAR(offset.x, seat.x, 0.01) << t;
        EXPECT_NEAR(offset.y, seat.y, 0.01) << t;
    }
}

TEST_F(ComparingDragTest, StonesStillFallingWhenTheRightGroupIsDroppedLeaveTheBeamLevel) {
    // A quick child weighs the group before all the stones are in: the beam
    // levels all the same and stays level; the next round tilts it from 0.
    for (const Launch& how : launchesOverTime(12)) {
        open(how);
        // With fewer stones too few would still be falling at the drop, so the loop looks for a
        // launch with at least four.
        if (view().stonesAsked() < 4) continue;
        SCOPED_TRACE(how.clock);
        const int n = view().stonesAsked();
        stepToSinceSetUp(0.55);  // one stone in
        // One stone tilts the beam by 2 degrees, so -2 shows that exactly one has landed and the
        // rest are still to come.
        ASSERT_EQ(view().beam()->rotation(), -2.0f);
        dragTrayToPan(view().correctTray());
        const double dropped = now();
        stepTo(dropped + 0.3 + kFrame);
        EXPECT_EQ(view().beam()->rotation(), 0.0f);
        // The remaining stones land during this stretch. Sampling each tenth of a second would
        // catch a landing that tilts the levelled beam again.
        for (double t = 0.4; t < 2.1; t += 0.1) {
            stepTo(dropped + t);
            EXPECT_EQ(view().beam()->rotation(), 0.0f) << t;
        }
        // The stones are not cancelled by the drop: each one still ends up at its own spot.
        for (int s = 0; s < n; ++s) EXPECT_EQ(view().stone(s)->position(), kStoneSpots[s]) << s;

        stepTo(dropped + kRoundTurnover + kFrame);
        ASSERT_EQ(view().roundIndex(), 1);
        step(2.0);
        // The new round's tilt must count its own stones alone, for example -8 for four, with
        // nothing carried over from the interrupted round.
        EXPECT_EQ(view().beam()->rotation(), -2.0f * static_cast<float>(view().stonesAsked()));
        // One fitting launch is enough. Without any the loop runs out and the test fails, so it
        // cannot pass unchecked.
        return;
    }
    FAIL() << "no launch began with four or five stones";
}

TEST_F(ComparingDragTest, NoGroupCanBeTakenAfterTheRightDropUntilTheNextRound) {
    open();
    stepToSinceSetUp(kRoundReady);
    const int weighed = view().correctTray();
    const int other = wrongTray();
    dragTrayToPan(weighed);
    const double dropped = now();
    stepTo(dropped + 2.0 + 2 * kFrame);
    // Touches do arrive at this point, so a group that stays put below is refused by the activity
    // and not by the input lock.
    ASSERT_TRUE(inputOn());
    clearEvents();

    const eng::Vec2 otherHome = view().tray(other)->position();
    drag(trayOnScreen(other), panOnScreen());
    drag(trayOnScreen(weighed), panOnScreen());  // in the cart
    EXPECT_EQ(view().selectedTray(), 0);
    EXPECT_EQ(view().tray(other)->position(), otherHome);
    EXPECT_TRUE(eventsOfType("sfx").empty());

    // The refusal ends with the round: the same tray, refilled, can be taken again.
    stepTo(dropped + kRoundTurnover + kFrame);
    ASSERT_EQ(view().roundIndex(), 1);
    touchDown(trayOnScreen(weighed));
    EXPECT_EQ(view().selectedTray(), weighed + 1);
    touchUp(trayOnScreen(weighed));
}

// A quick child weighs the right group before the intro's hint is due: the
// hint never starts, neither at the emptied pan nor into round 2.
TEST_F(ComparingDragTest, ARightDropBeforeTheFirstHintLeavesNoHint) {
    open();
    const eng::Sprite* hand = view().hintLayer()->hand(0);
    // The hint is due 0.5 s after set-up, so a drop starting at 0.1 s comes before it.
    stepToSinceSetUp(0.1);
    dragTrayToPan(view().correctTray());
    ASSERT_FALSE(view().returnOnRelease());
    // A negative time means the hand never showed or moved in the span watched, which reaches past
    // the turnover into the second round.
    EXPECT_LT(firstTimeWhen([&] { return hand->isVisible() || hand->isBusy(); }, kRoundTurnover + 3), 0);
    EXPECT_EQ(view().roundIndex(), 1);
}

// Runs twice, because touching either group must hide the hand for good, though only the right one
// ends the round.
TEST_F(ComparingDragTest, TheHintSlidesToThePanInTheFirstRoundOnlyUntilAGroupIsTouched) {
    for (bool touchWrongTray : {false, true}) {
        SCOPED_TRACE(touchWrongTray ? "wrong group touched" : "right group touched");
        open();
        const eng::Sprite* hand = view().hintLayer()->hand(0);
        stepToSinceSetUp(0.5 - kFrame);
        EXPECT_FALSE(hand->isVisible());
        EXPECT_TRUE(sfx("Lets Start.mp3").empty());
        stepToSinceSetUp(0.5 + kFrame);
        ASSERT_TRUE(hand->isVisible());
        EXPECT_EQ(sfx("Lets Start.mp3").size(), 1u);
        const eng::Vec2 start = view().tray(view().correctTray())->position();
        EXPECT_NEAR(hand->position().x, start.x, 30);
        EXPECT_NEAR(hand->position().y, start.y, 30);
        stepTo(now() + 1.0);
        // The slide from the right tray takes one second and ends at the pan.
        EXPECT_EQ(hand->position(), kRightPan);
        step(4.0);
        EXPECT_TRUE(hand->isBusy());  // until hidden

        touchDown(trayOnScreen(touchWrongTray ? wrongTray() : view().correctTray()));
        EXPECT_FALSE(hand->isVisible());
        EXPECT_FALSE(hand->isBusy());
        touchMove(panOnScreen());
        touchUp(panOnScreen());
        step(kRoundTurnover + kFrame);
        // The wrong group has slid home and round 0 is still open, so it is solved here; the right
        // group already ended it by its drop. Both runs then enter the loop in round 1.
        if (touchWrongTray) {
            EXPECT_FALSE(hand->isVisible());
            solveRound();
        }
        // Watches the start of each remaining round before solving it, since a hint started again
        // at a new round would show there.
        for (int round = 1; round < 5; ++round) {
            ASSERT_EQ(view().roundIndex(), round);
            EXPECT_LT(firstTimeWhen([&] { return hand->isVisible() || hand->isBusy(); }, sinceSetUp() + 2), 0);
            solveRound();
        }
    }
}

// Wraps the comparing fixture so that the activity is reached through a chooser, giving the back
// key a screen to return to.
class ComparingLeaveTest : public gametest::ThroughChooser<ComparingFixture> {};

// Repeats the same exit for each route, as the host's setting decides which chooser must appear.
TEST_F(ComparingLeaveTest, TheBackKeyMidRoundLeavesForTheChooserTheHostNames) {
    for (const gametest::Route& route : gametest::kRoutes) {
        SCOPED_TRACE(route.name);
        Launch how;
        how.host.boardChooser = route.boardChooser;
        open(how);
        stepToSinceSetUp(kRoundReady);
        dragTrayToPan(view().correctTray());
        // At 2.5 s after the drop input has been back for 0.5 s and the cart's drive, from 2.1 s
        // to 4.1 s, is under way. Leaving now cuts off moves that are still running.
        step(2.5);  // input is back; the cart is on its way out
        runtime().backKey(true);
        runtime().backKey(false);
        step(0.2);
        EXPECT_EQ(layerClass(), route.chooserClass);
        EXPECT_EQ(sfxStartingWith("ViewCompletion").size(), 0u);
        // Long enough for the cart's drive to have ended, had it gone on; anything left over from
        // the activity would have its chance to change the screen.
        step(5.0);  // nothing of the activity runs on
        EXPECT_EQ(layerClass(), route.chooserClass);
    }
}

}  // namespace
}  // namespace comparingtest
