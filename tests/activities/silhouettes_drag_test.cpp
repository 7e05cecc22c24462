// Dragging fruits in the silhouettes activity: which fruit a touch takes,
// a drop on its own silhouette, wrong drops and their return, the fruit in
// the hand, and the hint hand.
#include <algorithm>
#include <cmath>

#include "tests/activities/silhouettes_fixture.h"

#include "engine/Particles.h"
#include "kit/HintHelper.h"

namespace silhouettestest {
namespace {

using SilhouettesDragTest = SilhouettesFixture;

// Keeps the order in which the sounds were played, so callers can compare whole sequences. An
// event without a type reads as an empty string and is passed over, but a sound event must carry
// its file.
std::vector<std::string> sfxFiles(const std::vector<gametest::json>& events) {
    std::vector<std::string> files;
    for (const auto& e : events)
        if (e.value("type", "") == "sfx") files.push_back(e["file"]);
    return files;
}

// Every probe is a plain tap, so each fruit goes home again and the same heap serves all the
// probes of a launch.
TEST_F(SilhouettesDragTest, ATouchTakesTheFirstFruitInPickUpOrderAndThatOneIsDrawnOnTop) {
    // Smaller sizes first, then the rows. Probed at every fruit's middle and
    // in the middle of every two fruits' overlap.
    int overlapsProbed = 0;
    for (const Launch& how : gametest::launchesOverTime(3, 500)) {
        SCOPED_TRACE(how.clock);
        open(how);
        stepToSinceSetUp(kRoundReady + kFrame);
        const std::vector<eng::Sprite*> order = pickUpOrder();
        std::vector<eng::Vec2> probes;
        for (const eng::Sprite* a : order) {
            const eng::Rect x = a->boundingBox();
            probes.push_back(centre(x));
            for (const eng::Sprite* b : order) {
                const eng::Rect y = b->boundingBox();
                if (a == b || !x.intersectsRect(y)) continue;
                // The larger of the left edges and the smaller of the right edges bound the
                // overlap: spans 10 to 50 and 30 to 80 share 30 to 50, with the middle at 40. Each
                // pair comes up in both orders, so its overlap is probed twice.
                probes.push_back({(std::max(x.minX(), y.minX()) + std::min(x.maxX(), y.maxX())) / 2,
                                  (std::max(x.minY(), y.minY()) + std::min(x.maxY(), y.maxY())) / 2});
            }
        }
        for (const eng::Vec2 p : probes) {
            SCOPED_TRACE(testing::Message() << "at " << p.x << ", " << p.y);
            // The boxes are read afresh for each probe, because idle hops move the fruits after
            // the probes were worked out. The list keeps the pick-up order, so its front is the
            // fruit the touch must take.
            std::vector<const eng::Sprite*> under;
            for (const eng::Sprite* f : order)
                if (f->boundingBox().containsPoint(p)) under.push_back(f);
            if (under.empty()) continue;  // the fruits there have hopped away
            overlapsProbed += under.size() > 1 ? 1 : 0;
            const auto k = std::find(order.begin(), order.end(), under.front()) - order.begin();
            // The pick-up order holds three rows for each size, while fruits are numbered by row
            // with three sizes each. Index 4 is size 1 of row 2, so it becomes 3 * 1 + 1 + 1 = 5.
            // Numbers start at 1 because 0 means an empty hand.
            const int expected = 3 * static_cast<int>(k % 3) + static_cast<int>(k / 3) + 1;
            clearEvents();
            down(p);
            EXPECT_EQ(view().heldFruit(), expected);
            EXPECT_EQ(sfx("button.mp3").size(), 1u);
            up(p);
            step(0.6);  // the tap sends it home, and the heap is stacked again
            const auto& drawn = view().children();
            // A node's place among the view's children decides here what is on top: the later one
            // is drawn over the earlier.
            const auto place = [&](const eng::Node* n) { return std::find(drawn.begin(), drawn.end(), n) - drawn.begin(); };
            for (const eng::Sprite* other : under)
                if (other != under.front()) {
                    EXPECT_GT(place(under.front()), place(other));
                }
        }
    }
    // Without this the test could pass on single fruits alone and say nothing about which of two
    // is taken.
    EXPECT_GT(overlapsProbed, 0);
}

TEST_F(SilhouettesDragTest, ADropOnItsOwnSilhouetteSnapsOntoTheShelfJumpsAndSaysItsName) {
    open();
    stepToSinceSetUp(kRoundReady);
    // Let go a little off the slot: the fruit still lands on the slot point.
    constexpr eng::Vec2 kOffsets[] = {{0, 0}, {12, 8}, {-10, -15}};
    // The fruits are placed in pick-up order, smaller size index first and then by row. The next
    // one is thus always the first of those still on the counter, and no neighbour can be taken in
    // its stead.
    int placed = 0;
    for (int size = 0; size < 3; ++size) {
        for (int row = 1; row <= 3; ++row) {
            SCOPED_TRACE(testing::Message() << "row " << row << " size " << size);
            clearEvents();
            eng::Sprite* f = fruit(row, size);
            const eng::Sprite* s = shadow(row, size);
            // The three offsets take turns: row 1 of size 0 is let go 12 right and 8 above its
            // slot, row 3 of size 0 exactly on it.
            dropAt(row, size, slotPoint(row, size) + kOffsets[(row + size) % 3]);
            ++placed;
            EXPECT_EQ(f->position(), slotPoint(row, size));
            // Opacity 254 looks like full but marks a fruit as placed; one on the counter has 255.
            EXPECT_EQ(f->opacity(), 254);
            EXPECT_EQ(f->localZOrder(), 5);
            EXPECT_EQ(f->scaleX(), kScales[size]);
            EXPECT_EQ(f->rotation(), 0);
            EXPECT_TRUE(f->isBusy());  // its jump
            EXPECT_EQ(s->position(), kOffScreen);
            EXPECT_EQ(s->scaleX(), 0);
            EXPECT_EQ(view().sparkle()->position(), slotPoint(row, size));
            EXPECT_TRUE(view().sparkle()->isActive());
            EXPECT_EQ(view().placedCount(), placed);
            EXPECT_EQ(view().heldFruit(), 0);
            EXPECT_FALSE(view().returnPending());
            EXPECT_FALSE(view().trail()->isActive());
            // Input goes off with the drop and comes back 0.2 seconds later, so the next pass must
            // not start dragging before then.
            EXPECT_FALSE(inputOn());
            const double dropped = now();
            stepTo(dropped + kFrame);
            const std::string name = "Fruit" + std::to_string(fruitId(row)) + "_Vocal.mp3";
            // The whole list is compared, so an extra sound such as an oh-oh fails as well as a
            // wrong order.
            EXPECT_EQ(sfxFiles(events()), (std::vector<std::string>{"button.mp3", kSparkleSound, name}));
            stepTo(dropped + 0.2 + kFrame);
            EXPECT_TRUE(inputOn());
            step(1.0);  // the jump is over: it stands on its slot
            // An idle hop may have begun in the meantime, and during it the fruit is rightly off
            // its slot. The position is checked only when it stands still.
            if (!f->isBusy()) {
                EXPECT_NEAR(f->position().x, slotPoint(row, size).x, 1e-3);
                EXPECT_NEAR(f->position().y, slotPoint(row, size).y, 1e-3);
            }
        }
    }
}

TEST_F(SilhouettesDragTest, BetweenTwoShadowsOnTheBareShelfTheFruitGoesBack) {
    // Let go on the shelf between the first two shadows of the top shelf,
    // touching neither as they are drawn: no slot takes it, and no oh-oh.
    open();
    stepToSinceSetUp(kRoundReady);
    // Halfway between the two shadows, at x 183.645.
    const eng::Vec2 between{(166.68f + 200.61f) / 2, 575.49f};
    // A strip as wide as the fruit, centred on the point where it is let go. The two checks after
    // it make sure it meets neither drop area, as otherwise the drop would test a wrong silhouette
    // instead of bare shelf.
    const eng::Rect box{between.x - fruit(1, 1)->boundingBox().size.width / 2, between.y,
                        fruit(1, 1)->boundingBox().size.width, 1};
    ASSERT_FALSE(box.intersectsRect(view().dropArea(0)));
    ASSERT_FALSE(box.intersectsRect(view().dropArea(1)));
    clearEvents();
    dropAt(1, 1, between);
    EXPECT_EQ(sfxFiles(events()), (std::vector<std::string>{"button.mp3", "ToolReturn.mp3"}));
    step(0.6);
    EXPECT_EQ(fruit(1, 1)->opacity(), 255);
    EXPECT_EQ(view().placedCount(), 0);
}

// One way of letting a fruit go where it does not belong, with the number of oh-ohs it should
// bring.
struct WrongDrop {
    const char* name;
    int row, size;
    eng::Vec2 to;  // where the fruit's anchor is let go
    bool moved;    // false: a tap on the fruit
    int ohOh;
};
// Only a drop on another fruit's silhouette earns an oh-oh; the floor and a mere tap send the
// fruit back without one. The tap never uses its target, so that is left empty.
const WrongDrop kWrongDrops[] = {
    {"same kind, other size", 2, 0, kSlots[slot(2, 1)], true, 1},
    {"other kind, same size", 1, 1, kSlots[slot(2, 1)], true, 1},
    {"other kind and size", 1, 0, kSlots[slot(3, 1)], true, 1},
    {"the floor", 2, 1, {540, 420}, true, 0},
    {"a tap on the counter", 1, 0, {}, false, 0},
};

// The return runs on a clock that starts at the release: the slide ends after 0.5 seconds, and
// input comes back at 0.55.
TEST_F(SilhouettesDragTest, AWrongDropSlidesTheFruitBackToItsPlaceInTheHeap) {
    for (const WrongDrop& w : kWrongDrops) {
        SCOPED_TRACE(w.name);
        open();
        stepToSinceSetUp(kRoundReady);
        eng::Sprite* f = fruit(w.row, w.size);
        const eng::Vec2 home = counterSpot(w.row, w.size);
        if (w.moved) {
            dropAt(w.row, w.size, w.to);
        } else {
            const eng::Vec2 p = grabPoint(w.row, w.size);
            down(p);
            up(p);
        }
        const double released = now();
        const auto files = sfxFiles(events());
        EXPECT_EQ(std::count(files.begin(), files.end(), "Oh_Oh.mp3"), w.ohOh);
        ASSERT_EQ(std::count(files.begin(), files.end(), "ToolReturn.mp3"), 1);
        EXPECT_EQ(files.back(), "ToolReturn.mp3");  // after the oh-oh
        EXPECT_EQ(std::count(files.begin(), files.end(), std::string(kSparkleSound)), 0);
        EXPECT_FALSE(inputOn());
        // The fruit still counts as held during its slide, though the finger has left it. The
        // number is the slot plus one, so that slot 0 is not mistaken for an empty hand.
        EXPECT_EQ(view().heldFruit(), slot(w.row, w.size) + 1);  // until it is home
        EXPECT_FALSE(view().trail()->isActive());
        // Half the slide's time: a dropped fruit must be on its way, not already put back in one
        // jump. A tapped fruit never left its place, so there is nothing to see.
        stepTo(released + 0.25);
        if (w.moved) {
            EXPECT_NE(f->position(), home);
        }
        stepTo(released + 0.5 + kFrame);
        EXPECT_EQ(f->position(), home);
        // Layer 16 is the counter's; a fruit in the hand is on 20 and one on the shelf on 5.
        EXPECT_EQ(f->localZOrder(), 16);
        EXPECT_EQ(f->opacity(), 255);
        EXPECT_EQ(view().heldFruit(), 0);
        // The fruit is home and the hand empty, yet touches stay off for another twentieth of a
        // second.
        EXPECT_FALSE(inputOn());
        stepTo(released + 0.55 + kFrame);
        EXPECT_TRUE(inputOn());
        EXPECT_EQ(view().placedCount(), 0);
        // A failed drop must leave the silhouette where it was, or the fruit could no longer be
        // placed.
        EXPECT_TRUE(shadow(w.row, w.size)->isVisible());
        EXPECT_EQ(shadow(w.row, w.size)->position(), slotPoint(w.row, w.size));
    }
}

TEST_F(SilhouettesDragTest, AFruitOnTheShelfCannotBeTakenAgain) {
    open();
    stepToSinceSetUp(kRoundReady);
    place(1, 0);
    // Gives the jump that follows a placing time to end, so that the position noted below is a
    // resting one.
    step(1.5);
    const eng::Sprite* f = fruit(1, 0);
    ASSERT_EQ(f->opacity(), 254);
    const eng::Vec2 at = f->position();
    clearEvents();
    const eng::Vec2 p = centre(f->boundingBox());
    down(p);
    EXPECT_EQ(view().heldFruit(), 0);
    // A full drag is played out, not just the touch, to show that the moves and the lift do
    // nothing either.
    slideAndLift(p, counterSpot(2, 2));
    EXPECT_TRUE(eventsOfType("sfx").empty());
    if (!f->isBusy()) {
        EXPECT_EQ(f->position(), at);
    }
    EXPECT_EQ(view().placedCount(), 1);
}

TEST_F(SilhouettesDragTest, TheFruitInTheHandStaysUnderTheFingerWhileTheHeapSlidesInAndHops) {
    // Taken while the counter still slides in, held for long enough that
    // every kind has had several hops.
    open();
    stepToSinceSetUp(0.4);
    eng::Sprite* f = fruit(3, 2);
    eng::Vec2 finger = grabPoint(3, 2);
    down(finger);
    ASSERT_EQ(view().heldFruit(), slot(3, 2) + 1);
    int framesAway = 0;
    while (sinceSetUp() < 15) {
        // The finger circles around 560, 420, within 40 sideways and 30 up or down, so the fruit
        // has to follow a new point in every frame.
        finger = {560 + 40 * std::sin(static_cast<float>(now())), 420 + 30 * std::cos(static_cast<float>(now()))};
        move(finger);
        // The frame runs after the move, so a slide or hop still at work on the fruit would pull
        // it off the finger and be counted.
        step(kFrame);
        framesAway += f->position() != finger || f->isBusy() ? 1 : 0;
    }
    EXPECT_EQ(framesAway, 0);
    EXPECT_EQ(f->scaleX(), 0.6f);
    EXPECT_EQ(f->localZOrder(), 20);
    up(finger);
    step(0.5 + kFrame);
    // It was picked up in the middle of the slide-in, but it returns to its final spot on the
    // counter and not to where it was taken.
    EXPECT_EQ(f->position(), counterSpot(3, 2));
}

TEST_F(SilhouettesDragTest, TheHintGoesAtTheFirstTouchOnAFruitAndRoundTwoHasNone) {
    open();
    const eng::Sprite* hand = view().hintLayer()->hand(0);
    stepToSinceSetUp(kRoundReady + 0.3);
    ASSERT_TRUE(hand->isVisible());
    const eng::Vec2 p = grabPoint(2, 1);
    down(p);
    EXPECT_FALSE(hand->isVisible());
    // The hand's actions must have stopped too, since a running one could show it again later.
    EXPECT_FALSE(hand->isBusy());
    up(p);
    // The touched fruit needs 0.55 seconds to get home and free the input, which solving the round
    // depends on.
    step(0.6);
    solveRound();
    ASSERT_EQ(view().roundNumber(), 2);
    // A negative time means the condition was never met, so the hand neither showed nor moved in
    // the four seconds watched.
    EXPECT_LT(firstTimeWhen([&] { return hand->isVisible() || hand->isBusy(); }, sinceSetUp() + 4), 0);
}

}  // namespace
}  // namespace silhouettestest
