// The baked biscuits: iced with the cones, handed to the children who want
// them, eaten, and the last one ending the game; no loop outlives the screen.
#include "tests/activities/biscuits_fixture.h"

#include "engine/Audio.h"
#include "engine/Particles.h"
#include "screens/SettingPanel.h"

namespace biscuitstest {
namespace {

using BiscuitsFeedingTest = BiscuitsFixture;

// Follows one cone from the touch until it is home again. k is both the cone's number and its
// colour, 1 to 3, here the one that biscuit 2's child wants.
TEST_F(BiscuitsFeedingTest, AConesTipOnABiscuitOfItsColourIcesItAndTheConeGoesHome) {
    open();
    toColouring();
    const int i = 2;
    const int k = colourOfBiscuit(i);
    clearEvents();
    touchDown(kConeHomes[k - 1]);
    EXPECT_EQ(view().selectedItem(), k);
    EXPECT_EQ(view().cone(k)->localZOrder(), 10);
    EXPECT_EQ(sfx("button.mp3").size(), 1u);
    // The click is there at the touch itself, but the colour's voice is looked for only after a
    // frame has run.
    step(kFrame);
    EXPECT_EQ(sfx(kColourVoices[k - 1]).size(), 1u);
    // The tip is 115 left of the finger, so the finger has to stop 115 right of the biscuit: for
    // biscuit 2 at x 212.63 that is x 327.63.
    const eng::Vec2 over = kPlaces[i - 1] + eng::Vec2{kTip, 0};
    touchMove({700, 300});
    EXPECT_EQ(view().tipMarker()->position(), eng::Vec2(700 - kTip, 300));
    EXPECT_EQ(view().cone(k)->position(), eng::Vec2(700, 300));
    touchMove(over);
    touchUp(over);
    const double released = now();
    const eng::Sprite* b = view().biscuit(i);
    // Opacity 254 marks an iced biscuit, 255 one that is still plain; the picture changes along
    // with it.
    EXPECT_EQ(b->opacity(), 254);
    EXPECT_EQ(b->file(), iced(shapeOfBiscuit(i), k));
    EXPECT_EQ(view().sparkle()->position(), kPlaces[i - 1]);
    EXPECT_EQ(sfx(kSparkleSound).size(), 1u);
    EXPECT_EQ(view().tipMarker()->position(), kOffScreen);
    EXPECT_EQ(sfxFiles().back(), "ToolReturn.mp3");
    EXPECT_TRUE(sfx("Oh_Oh.mp3").empty());
    EXPECT_FALSE(inputOn());
    // The cone is home at 0.5 s and input is back at 0.51 s, so the cone is let go of before it
    // can be touched again. The extra frame gives an action due at that very moment time to run.
    stepTo(released + 0.5 + kFrame);
    EXPECT_EQ(view().cone(k)->position(), kConeHomes[k - 1]);
    EXPECT_EQ(view().cone(k)->localZOrder(), 3);
    EXPECT_EQ(view().selectedItem(), 0);
    stepTo(released + 0.51 + kFrame);
    EXPECT_TRUE(inputOn());
    for (int other = 1; other <= 6; ++other)
        if (other != i) {
            EXPECT_EQ(view().biscuit(other)->opacity(), 255) << other;
        }
}

TEST_F(BiscuitsFeedingTest, AConeThatIcesNothingGoesHomeWithOhOhOnlyOverAnotherColour) {
    struct Drop {
        const char* name;
        bool wrongColour, alreadyIced, onBiscuit;
    };
    constexpr Drop kDrops[] = {{"on a biscuit wanted in another colour", true, false, true},
                               {"on a biscuit already iced", false, true, true},
                               {"on the empty board", false, false, false}};
    for (const Drop& d : kDrops) {
        SCOPED_TRACE(d.name);
        open();
        toColouring();
        const int i = 5;
        if (d.alreadyIced) ice(i, colourOfBiscuit(i));
        // c % 3 + 1 turns colours 1, 2, 3 into 2, 3, 1, so the result is a valid cone but not the
        // wanted one.
        const int k = d.wrongColour ? colourOfBiscuit(i) % 3 + 1 : colourOfBiscuit(i);
        // Picture and opacity are read after the optional icing, so the checks below ask whether
        // this drop changed anything, not whether the biscuit is plain.
        const std::string before = view().biscuit(i)->file();
        const int opacity = view().biscuit(i)->opacity();
        clearEvents();
        drag(kConeHomes[k - 1], (d.onBiscuit ? kPlaces[i - 1] : eng::Vec2{600, 250}) + eng::Vec2{kTip, 0});
        // A second coat of the right colour is refused without Oh_Oh, just like a drop on the
        // empty board.
        EXPECT_EQ(sfx("Oh_Oh.mp3").size(), d.wrongColour ? 1u : 0u);
        EXPECT_EQ(sfxFiles().back(), "ToolReturn.mp3");
        EXPECT_TRUE(sfx(kSparkleSound).empty());
        EXPECT_EQ(view().biscuit(i)->file(), before);
        EXPECT_EQ(view().biscuit(i)->opacity(), opacity);
        EXPECT_EQ(view().tipMarker()->position(), kOffScreen);
        step(0.51 + kFrame);
        EXPECT_EQ(view().cone(k)->position(), kConeHomes[k - 1]);
        EXPECT_TRUE(inputOn());
    }
}

TEST_F(BiscuitsFeedingTest, TheSixthIcingSendsTheConesAwayAndALeavingConeCannotBeTaken) {
    open();
    toColouring();
    // ice waits until the cone is home and input is back, so each of the five starts with all the
    // cones in place.
    for (int i = 1; i <= 5; ++i) ice(i, colourOfBiscuit(i));
    clearEvents();
    const int k = colourOfBiscuit(6);
    // A bare drag, without the wait in ice, so that the checks see the state at the moment of
    // release. Unlike after the first five, nothing has to return, no ToolReturn sounds and input
    // stays on.
    drag(kConeHomes[k - 1], kPlaces[5] + eng::Vec2{kTip, 0});
    EXPECT_EQ(view().biscuit(6)->opacity(), 254);
    EXPECT_FALSE(view().returnNeeded());
    EXPECT_EQ(view().selectedItem(), 0);
    EXPECT_TRUE(sfx("ToolReturn.mp3").empty());
    EXPECT_TRUE(inputOn());
    // The finger goes straight back to the biscuit, which the leaving cone
    // still covers: the biscuit is taken, the cone goes on its way.
    ASSERT_TRUE(view().cone(k)->boundingBox().containsPoint(kPlaces[5]));
    clearEvents();
    touchDown(kPlaces[5]);
    EXPECT_EQ(view().selectedItem(), 0);
    EXPECT_EQ(view().selectedCookie(), 6);
    EXPECT_TRUE(sfx(kColourVoices[k - 1]).empty());
    // Let go over its own place the biscuit has no child to go to, so it must lie there again at
    // the end.
    touchUp(kPlaces[5]);
    step(0.6);
    // The cones leave to the right, 1000 past their homes: from x 823.84 to 1823.84.
    for (int c = 1; c <= 3; ++c) EXPECT_EQ(view().cone(c)->position(), kConeHomes[c - 1] + eng::Vec2(1000, 0)) << c;
    EXPECT_EQ(view().biscuit(6)->position(), kPlaces[5]);
}

TEST_F(BiscuitsFeedingTest, AnIcedBiscuitAtItsChildsMouthIsEatenWithMunchingAndChewing) {
    open();
    toColouring();
    // The children need 1 + 0.6 + 0.3 = 1.9 s to come up; before that a biscuit has no mouth to go
    // to.
    step(kChildrenIn);
    const int i = 4;  // handed out before the others are iced
    ice(i, colourOfBiscuit(i));
    const int c = colourOfBiscuit(i);
    // colourOwner counts the children from 0, while child() and the picture names count from 1.
    const int d = view().colourOwner(c) + 1;
    clearEvents();
    touchDown(kPlaces[i - 1]);
    EXPECT_EQ(view().selectedCookie(), i);
    EXPECT_EQ(view().biscuit(i)->localZOrder(), 10);
    EXPECT_EQ(sfx("button.mp3").size(), 1u);
    touchMove(kMouths[d - 1]);
    touchUp(kMouths[d - 1]);
    const double dropped = now();
    const eng::Sprite* b = view().biscuit(i);
    eng::Sprite* child = view().child(d);
    // Tag 3 means given to a child, tag 20 still to be handed out. The biscuit stays at the mouth
    // and does not go back to the plate.
    EXPECT_EQ(b->tag(), 3);
    EXPECT_EQ(b->position(), kMouths[d - 1]);
    EXPECT_EQ(view().selectedCookie(), 0);
    EXPECT_FALSE(view().returnNeeded());
    EXPECT_TRUE(sfx("ToolReturn.mp3").empty());
    EXPECT_TRUE(sfx("Oh_Oh.mp3").empty());
    const auto eat = sfx("W4_Eat.mp3");
    ASSERT_EQ(eat.size(), 1u);
    // The munching is a loop, so it goes on until something stops it; its id is used below to find
    // that stop.
    EXPECT_TRUE(eat[0]["loop"].get<bool>());
    EXPECT_FALSE(inputOn());
    // The child chews, a picture every 0.15 s.
    const std::string d_ = std::to_string(d);
    stepTo(dropped + 0.15 + kFrame);
    EXPECT_EQ(child->file(), "W4_SACChar" + d_ + "_Eat1.png");
    stepTo(dropped + 0.3 + kFrame);
    EXPECT_EQ(child->file(), "W4_SACChar" + d_ + "_Eat2.png");
    stepTo(dropped + 0.45 + kFrame);
    EXPECT_EQ(child->file(), "W4_SACChar" + d_ + "_Eat1.png");
    // The biscuit shrinks while the child chews: at 0.45 s it is under way, at 1 s it has reached
    // 0.
    EXPECT_GT(b->scale(), 0.0f);
    EXPECT_LT(b->scale(), 0.8f);
    // One frame before and one after the full second pin down when the meal ends.
    stepTo(dropped + 1 - kFrame);
    EXPECT_TRUE(view().isEating());
    stepTo(dropped + 1 + kFrame);
    EXPECT_TRUE(inputOn());
    EXPECT_FALSE(view().isEating());
    const auto stops = eventsWhere([&](const gametest::json& e) {
        return e.value("type", "") == "sfx_stop" && e.value("id", 0) == eat[0]["id"].get<int>();
    });
    EXPECT_EQ(stops.size(), 1u);
    EXPECT_EQ(b->scale(), 0.0f);
    EXPECT_EQ(view().sparkle()->position(), kMouths[d - 1]);
    EXPECT_EQ(child->file(), "W4_SACChar" + d_ + ".png");
    // The children who have not eaten keep breathing, so they are still busy; this one has come to
    // rest.
    EXPECT_FALSE(child->isBusy());  // chewing and breathing both over
    // The counter is 2 after the first biscuit and still 2 after the fifth; only the sixth makes
    // it 3.
    EXPECT_EQ(view().dotCounter(), 2);
    for (int other = 1; other <= 3; ++other)
        if (other != d) {
            EXPECT_TRUE(view().child(other)->isBusy()) << other;
        }
}

TEST_F(BiscuitsFeedingTest, ABiscuitAtTheWrongMouthOrOnTheTableSlidesBackToThePlate) {
    struct Drop {
        const char* name;
        bool atWrongMouth;
    };
    constexpr Drop kDrops[] = {{"at a child who wants another colour", true}, {"on the table", false}};
    for (const Drop& d : kDrops) {
        SCOPED_TRACE(d.name);
        const int i = 1;
        openWithIced(i);
        const int wrong = colourOfBiscuit(i) % 3 + 1;
        // Either another child's mouth or a point on the table where no child stands.
        handOut(i, d.atWrongMouth ? mouthOfColour(wrong) : eng::Vec2{650, 300});
        const double released = now();
        EXPECT_EQ(sfx("Oh_Oh.mp3").size(), d.atWrongMouth ? 1u : 0u);
        EXPECT_EQ(sfxFiles().back(), "ToolReturn.mp3");
        EXPECT_TRUE(sfx("W4_Eat.mp3").empty());
        EXPECT_FALSE(inputOn());
        stepTo(released + 0.5 + kFrame);
        EXPECT_EQ(view().biscuit(i)->position(), kPlaces[i - 1]);
        // Order 3 is the resting layer; a held biscuit is lifted to 10. With tag 20 kept, it can
        // be taken and handed out again.
        EXPECT_EQ(view().biscuit(i)->localZOrder(), 3);
        EXPECT_EQ(view().biscuit(i)->tag(), 20);
        EXPECT_EQ(view().selectedCookie(), 0);
        stepTo(released + 0.51 + kFrame);
        EXPECT_TRUE(inputOn());
    }
}

TEST_F(BiscuitsFeedingTest, ABiscuitGoesToTheChildItIsLetGoOverAsTheChildIsDrawn) {
    // Points from the child's feet (its rest point): on its legs, far below
    // the mouth, on its shirt, and above its head, where its picture is clear.
    struct Drop {
        const char* name;
        eng::Vec2 fromFeet;
        bool eaten;
    };
    constexpr Drop kDrops[] = {
        {"on the legs", {0, 40}, true},
        {"on the shirt", {0, 130}, true},
        {"above the head", {0, 345}, false},
    };
    for (const Drop& d : kDrops) {
        SCOPED_TRACE(d.name);
        const int i = 1;
        openWithIced(i);
        // For the child resting at (192, -50) the legs are at y -10, about 160 below its mouth,
        // and the point above the head is at y 295.
        handOut(i, kRests[view().colourOwner(colourOfBiscuit(i))] + d.fromFeet);
        EXPECT_EQ(view().biscuit(i)->tag(), d.eaten ? 3 : 20);
        EXPECT_EQ(sfx("W4_Eat.mp3").size(), d.eaten ? 1u : 0u);
        EXPECT_EQ(sfx("ToolReturn.mp3").size(), d.eaten ? 0u : 1u);
        // Long enough for the meal or the way back to finish before the next case opens a new
        // kitchen.
        step(1 + kFrame);
    }
}

TEST_F(BiscuitsFeedingTest, OnlyIcedBiscuitsStillOnThePlateCanBeTaken) {
    open();
    toColouring();
    step(kChildrenIn);
    clearEvents();
    // Baked but not iced.
    touchDown(kPlaces[2]);
    EXPECT_EQ(view().selectedCookie(), 0);
    // The finger lifts at the mouth of the very child who wants this biscuit, so it would be eaten
    // if the touch had taken it.
    touchUp(kMouths[view().colourOwner(colourOfBiscuit(3))]);
    EXPECT_TRUE(eventsOfType("sfx").empty());
    EXPECT_EQ(view().biscuit(3)->position(), kPlaces[2]);

    // Eaten: it stays, shrunk to nothing, on the mouth, and a touch right
    // there does not take it up to be eaten again.
    ice(3, colourOfBiscuit(3));
    feed(3);
    // Without a biscuit really eaten, the touch below would prove nothing.
    ASSERT_EQ(view().biscuit(3)->tag(), 3);
    const eng::Vec2 mouth = view().biscuit(3)->position();
    clearEvents();
    touchDown(mouth);
    EXPECT_EQ(view().selectedCookie(), 0);
    touchUp(mouth);
    // Longer than the 1 s a meal takes, so a second meal would have shown itself by its sounds.
    step(1.1);
    EXPECT_TRUE(eventsOfType("sfx").empty());
}

TEST_F(BiscuitsFeedingTest, TheSixthBiscuitEatenEndsTheGameWhileItsChildStillEats) {
    open();
    toColouring();
    step(kChildrenIn);
    iceAll();
    for (int i = 1; i <= 5; ++i) feed(i);
    ASSERT_EQ(view().dotCounter(), 2);
    clearEvents();
    // handOut, not feed: feed would wait for the meal to end, and the game has to end at the drop
    // already.
    handOut(6, mouthOfColour(colourOfBiscuit(6)));
    const double dropped = now();
    EXPECT_EQ(view().dotCounter(), 3);
    EXPECT_EQ(sfx("ViewCompletionSound.mp3").size(), 1u);
    for (int k = 0; k < 9; ++k) EXPECT_TRUE(view().celebration(k)->isActive()) << k;
    // The level button is busy because its endless pulse has begun, inviting the child back to the
    // chooser.
    EXPECT_TRUE(view().panel()->levelButton()->isBusy());
    EXPECT_TRUE(view().isEating());
    const int d = view().colourOwner(colourOfBiscuit(6)) + 1;
    stepTo(dropped + 1 + kFrame);
    EXPECT_FALSE(view().isEating());
    EXPECT_EQ(view().child(d)->file(), "W4_SACChar" + std::to_string(d) + ".png");
    // The end of the meal must not count the last biscuit a second time.
    EXPECT_EQ(view().dotCounter(), 3);
    step(0.8);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(view().filledDot(k)->scale(), 1.0f) << k;

    // Nothing is left to take.
    clearEvents();
    // One drag from a biscuit's place and one from the home of each kind of tool: cone, cutter and
    // pin. Even a click at the touch would break the silence checked below.
    for (eng::Vec2 p : {kPlaces[0], kConeHomes[0], kCutterHomes[0], kPinHome}) drag(p, kMouths[0]);
    step(1.0);
    EXPECT_TRUE(eventsOfType("sfx").empty());
}

TEST_F(BiscuitsFeedingTest, LeavingWhileAChildEatsStopsTheEatingSound) {
    open();
    toColouring();
    step(kChildrenIn);
    ice(1, colourOfBiscuit(1));
    handOut(1, mouthOfColour(colourOfBiscuit(1)));
    ASSERT_TRUE(view().isEating());
    step(0.3);
    // Input is locked while the child eats, so the test opens it by hand to tap in the middle of
    // the 1 s meal.
    eng::EventDispatcher::instance().setEnabled(true);
    tap(view().panel()->levelButton());
    // The panel leaves 1.0 s after the tap, so 1.1 s is enough to have the chooser running.
    step(1.1);
    EXPECT_EQ(layerClass(), "SubLevel2");
    EXPECT_TRUE(eng::Audio::instance().playingLoops().empty());
}

}  // namespace
}  // namespace biscuitstest
