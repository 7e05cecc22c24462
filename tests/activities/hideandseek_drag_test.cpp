// Finding and dragging fruits in hide and seek: a touch takes a fruit out of
// its hiding place, a right fruit on an outline shows up on the trolley with
// a jump and a count, wrong drops slide home, drops are taken while the
// trolley still rolls in, and the fruit in the hand and overlapping fruits
// are never lost.
#include <algorithm>
#include <cmath>

#include "tests/activities/hideandseek_fixture.h"

#include "engine/Particles.h"
#include "kit/HintHelper.h"

namespace hideandseektest {
namespace {

using HideAndSeekDragTest = HideAndSeekFixture;

TEST_F(HideAndSeekDragTest, ATouchTakesTheFruitOutOfItsHidingPlaceAndSaysItsName) {
    for (const Hiding& h : kHiding) {
        SCOPED_TRACE(testing::Message() << "kind " << h.kind << " fruit " << h.index);
        open();
        stepToSinceSetUp(0.6);   // every fruit still waits for its first peek
        clearEvents();
        const eng::Vec2 at = grab(h.kind, h.index);
        EXPECT_FALSE(hidden(h.kind, h.index)->isVisible());
        const eng::Sprite* held = view().dragFruit(h.kind);
        EXPECT_EQ(held->position(), at);
        EXPECT_EQ(view().heldKind(), h.kind);
        EXPECT_EQ(view().heldIndex(), h.index);
        EXPECT_TRUE(view().returnNeeded());
        EXPECT_TRUE(view().trail()->isActive());
        EXPECT_EQ(view().trail()->position(), at + eng::Vec2(0, 40));
        step(kFrame);
        const std::string name = "Fruit" + std::to_string(view().fruitId(h.kind)) + "_Vocal.mp3";
        EXPECT_EQ(sfxFiles(), (std::vector<std::string>{"button.mp3", name}));

        const eng::Vec2 there{500, 420};
        move(there);
        EXPECT_EQ(held->position(), there);
        EXPECT_EQ(view().trail()->position(), there + eng::Vec2(0, 40));
        for (const Hiding& other : kHiding) {
            if (&other != &h) {
                EXPECT_TRUE(hidden(other.kind, other.index)->isVisible());
            }
        }
        up(there);
    }
}

TEST_F(HideAndSeekDragTest, ARightFruitOnAnOutlineShowsUpOnTheTrolleyJumpsAndIsCounted) {
    open();
    stepToSinceSetUp(kDrive + kFrame);
    // In any order, let go a little off the drop point: the 60 x 60 box
    // round it still takes the fruit.
    constexpr int kSlotOrder[] = {2, 0, 1};
    constexpr eng::Vec2 kOffsets[] = {{0, 0}, {20, -18}, {-25, 24}};
    int placed = 0;
    for (int k : kSlotOrder) {
        SCOPED_TRACE(k);
        clearEvents();
        const int index = placed + 1;
        const eng::Vec2 drop = loadOf(1).drops[static_cast<std::size_t>(k)];
        dropAt(1, index, drop + kOffsets[placed]);
        ++placed;
        const eng::Sprite* rider = view().trolleyFruit(1, k);
        EXPECT_FALSE(view().outline(1, k)->isVisible());
        EXPECT_TRUE(rider->isVisible());
        EXPECT_TRUE(rider->isBusy());   // its jump
        EXPECT_EQ(view().dragFruit(1)->position(), kOffScreen);
        EXPECT_FALSE(hidden(1, index)->isVisible());
        EXPECT_EQ(view().sparkle()->position(), drop);
        EXPECT_TRUE(view().sparkle()->isActive());
        EXPECT_FALSE(view().trail()->isActive());
        EXPECT_EQ(view().placedCount(), placed);
        EXPECT_EQ(view().heldIndex(), 0);
        EXPECT_FALSE(view().returnNeeded());
        EXPECT_TRUE(inputOn());   // no hold after a right drop
        step(kFrame);
        const std::vector<std::string> files = sfxFiles();
        EXPECT_EQ(std::count(files.begin(), files.end(), std::string(kSparkleSound)), 1);
        EXPECT_EQ(std::count(files.begin(), files.end(), "W4_" + std::to_string(placed) + ".mp3"), 1);
        EXPECT_EQ(std::count(files.begin(), files.end(), "ToolReturn.mp3"), 0);
        EXPECT_EQ(std::count(files.begin(), files.end(), "Oh_Oh.mp3"), 0);
        step(kSlide + kFrame);
        EXPECT_FALSE(hidden(1, index)->isVisible());   // placed fruits stay out of their hiding places
        step(1.0);
        EXPECT_EQ(rider->position(), loadOf(1).slots[static_cast<std::size_t>(k)]);
    }
    EXPECT_EQ(view().dotCounter(), 1);
    EXPECT_EQ(view().filledDot(0)->scaleX(), 1.0f);
}

struct WrongDrop {
    const char* name;
    int kind, index;
    eng::Vec2 to;
    bool moved;     // false: a tap on the fruit
    bool fillFirst; // the first slot already holds a fruit
    int ohOh;
};
const WrongDrop kWrongDrops[] = {
    {"another kind on an outline", 2, 1, kLoads[0].drops[1], true, false, 1},
    {"the third kind on an outline", 3, 3, kLoads[0].drops[0], true, false, 1},
    {"the right kind on the meadow", 1, 2, {700, 420}, true, false, 0},
    {"the right kind on a filled slot", 1, 2, kLoads[0].drops[0], true, true, 0},
    {"another kind on the meadow", 3, 1, {120, 600}, true, false, 0},
    {"a tap on the fruit", 1, 3, {}, false, false, 0},
};

TEST_F(HideAndSeekDragTest, AWrongDropSlidesTheFruitBackToWhereItWasHiding) {
    for (const WrongDrop& w : kWrongDrops) {
        SCOPED_TRACE(w.name);
        open();
        stepToSinceSetUp(kDrive + kFrame);
        if (w.fillFirst) {
            dropAt(1, 1, loadOf(1).drops[0]);
            step(0.25);
        }
        clearEvents();
        const Hiding& h = hidingOf(w.kind, w.index);
        if (w.moved) {
            dropAt(w.kind, w.index, w.to);
        } else {
            up(grab(w.kind, w.index));
        }
        const double released = now();
        const std::vector<std::string> files = sfxFiles();
        EXPECT_EQ(std::count(files.begin(), files.end(), "Oh_Oh.mp3"), w.ohOh);
        ASSERT_EQ(std::count(files.begin(), files.end(), "ToolReturn.mp3"), 1);
        EXPECT_EQ(files.back(), "ToolReturn.mp3");   // after the oh-oh
        EXPECT_EQ(std::count(files.begin(), files.end(), std::string(kSparkleSound)), 0);
        EXPECT_FALSE(inputOn());
        EXPECT_EQ(view().heldIndex(), w.index);   // until it is home
        EXPECT_FALSE(view().trail()->isActive());
        const eng::Sprite* held = view().dragFruit(w.kind);
        stepTo(released + 0.25);
        if (w.moved) {
            EXPECT_NE(held->position(), h.hide);
        }
        EXPECT_FALSE(hidden(w.kind, w.index)->isVisible());
        stepTo(released + kSlide + kFrame);
        EXPECT_EQ(held->position(), kOffScreen);
        EXPECT_TRUE(hidden(w.kind, w.index)->isVisible());
        EXPECT_EQ(view().heldIndex(), 0);
        EXPECT_FALSE(inputOn());
        stepTo(released + kHold + kFrame);
        EXPECT_TRUE(inputOn());
        EXPECT_EQ(view().placedCount(), w.fillFirst ? 1 : 0);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(view().outline(1, k)->isVisible(), !(w.fillFirst && k == 0)) << k;
    }
}

TEST_F(HideAndSeekDragTest, TheReturnEndsAtTheHidingPointWhereverThePeekHadGot) {
    open();
    stepToSinceSetUp(kDrive + kFrame);
    // Taken while it is out, the fruit goes home to its hiding point.
    const Hiding& h = hidingOf(1, 1);
    while (hidden(1, 1)->position() != h.peek) step(kFrame);
    const eng::Vec2 at = grab(1, 1);
    slideAndLift(at, {600, 450});
    const eng::Sprite* held = view().dragFruit(1);
    eng::Vec2 last = held->position();
    bool overshot = false;   // the back-out ease passes the point and comes back
    for (double t = 0; t < kSlide + kFrame; t += kFrame) {
        step(kFrame);
        if (held->position() == kOffScreen) break;   // home: it hides again
        last = held->position();
        overshot |= last.x < h.hide.x;
    }
    EXPECT_EQ(held->position(), kOffScreen);
    EXPECT_TRUE(overshot);
    EXPECT_NEAR(last.x, h.hide.x, 3);
    EXPECT_NEAR(last.y, h.hide.y, 3);
}

TEST_F(HideAndSeekDragTest, ADropWhileTheTrolleyRollsInIsTakenAndTheFruitRidesIn) {
    open();
    stepToSinceSetUp(1.0);
    const eng::Sprite* body = view().trolley().body();
    ASSERT_LT(body->position().x, 0);   // not even on the screen yet
    dropAt(1, 2, loadOf(1).drops[1]);
    const eng::Sprite* rider = view().trolleyFruit(1, 1);
    EXPECT_TRUE(rider->isVisible());
    EXPECT_FALSE(view().outline(1, 1)->isVisible());
    EXPECT_EQ(rider->parent(), body);
    EXPECT_EQ(view().placedCount(), 1);
    const float x = rider->convertToWorldSpace({0, 0}).x;
    step(0.5);
    EXPECT_GT(rider->convertToWorldSpace({0, 0}).x, x);   // carried along
    stepToSinceSetUp(kDrive + 1.0);
    EXPECT_EQ(body->position(), kRest);
    EXPECT_EQ(rider->position(), loadOf(1).slots[1]);
}

TEST_F(HideAndSeekDragTest, AFruitHeldWhileTheTrolleyComesBackCountsForTheNewRound) {
    // The child takes the next kind's fruit as the full trolley leaves and
    // keeps it in the hand until the trolley is back with the new outlines.
    struct Case {
        const char* name;
        int kind, index;
        bool taken;
    };
    constexpr Case kCases[] = {{"the new round's kind", 2, 1, true}, {"a later kind", 3, 2, false}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        open();
        stepToSinceSetUp(kDrive + kFrame);
        fillTrolley();
        const eng::Vec2 from = grab(c.kind, c.index);
        const double left = now();
        eng::Vec2 finger = from;
        while (now() < left + 2 * kDrive + 0.5) {
            finger = {500 + 60 * std::sin(static_cast<float>(now())), 420};
            move(finger);
            step(kFrame);
        }
        ASSERT_EQ(round(), 2);
        EXPECT_EQ(view().heldKind(), c.kind);
        EXPECT_EQ(view().dragFruit(c.kind)->position(), finger);
        clearEvents();
        slideAndLift(finger, loadOf(2).drops[0]);
        EXPECT_EQ(view().placedCount(), c.taken ? 1 : 0);
        EXPECT_EQ(view().trolleyFruit(2, 0)->isVisible(), c.taken);
        EXPECT_EQ(sfx("Oh_Oh.mp3").size(), c.taken ? 0u : 1u);
        step(kHold + kFrame);
        EXPECT_EQ(hidden(c.kind, c.index)->isVisible(), !c.taken);
        EXPECT_EQ(view().heldIndex(), 0);
        EXPECT_TRUE(inputOn());
    }
}

TEST_F(HideAndSeekDragTest, WhereTwoFruitsOverlapOnlyTheOneTakenLeavesItsHidingPlace) {
    // The later one in the touch's order is taken; the other stays, so every
    // kind keeps a fruit for each of its outlines.
    struct Pair {
        int firstKind, firstIndex, lastKind, lastIndex;
    };
    constexpr Pair kPairs[] = {{1, 1, 3, 1}, {3, 3, 2, 1}, {1, 2, 1, 3}};
    for (const Pair& p : kPairs) {
        SCOPED_TRACE(testing::Message() << p.firstKind << "." << p.firstIndex << " under " << p.lastKind << "."
                                        << p.lastIndex);
        open();
        stepToSinceSetUp(kDrive + kFrame);
        const eng::Vec2 spot{500, 430};
        for (eng::Sprite* f : {hidden(p.firstKind, p.firstIndex), hidden(p.lastKind, p.lastIndex)}) {
            f->stopAllActions();
            f->setPosition(spot);
        }
        clearEvents();
        down(spot);
        EXPECT_EQ(view().heldKind(), p.lastKind);
        EXPECT_EQ(view().heldIndex(), p.lastIndex);
        EXPECT_TRUE(hidden(p.firstKind, p.firstIndex)->isVisible());
        EXPECT_FALSE(hidden(p.lastKind, p.lastIndex)->isVisible());
        if (p.firstKind != p.lastKind) {
            EXPECT_EQ(view().dragFruit(p.firstKind)->position(), kOffScreen);
        }
        step(kFrame);
        EXPECT_EQ(sfx("button.mp3").size(), 1u);
        EXPECT_EQ(sfxStartingWith("Fruit").size(), 1u);
        slideAndLift(spot, {700, 600});
        step(kHold + kFrame);
        EXPECT_TRUE(hidden(p.firstKind, p.firstIndex)->isVisible());
        EXPECT_TRUE(hidden(p.lastKind, p.lastIndex)->isVisible());
    }
}

}  // namespace
}  // namespace hideandseektest
