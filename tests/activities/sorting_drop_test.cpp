// Picking fruits off the moving belt and letting them go: where a fruit can
// be taken, the drop on its own car, on the other car or elsewhere, the
// flight back to the belt, the touch lock and the hint hand.
#include <vector>

#include "tests/activities/sorting_fixture.h"

#include "engine/Actions.h"
#include "engine/Particles.h"
#include "kit/HintHelper.h"
#include "tests/support/ThroughChooser.h"

namespace sortingtest {
namespace {

using SortingDropTest = SortingFixture;

struct Moment {
    const char* name;
    double after;  // seconds since fruit 2 set out
};
// Fruit 2 on the top run, in the bend and on the bottom run.
constexpr Moment kMoments[] = {{"top", 1.8}, {"bend", 2.6}, {"bottom", 6.0}};

TEST_F(SortingDropTest, AMovingFruitIsTakenWhereItIsDrawnOnNarrowAndWideScreens) {
    for (const gametest::ScreenCase& screen : gametest::kScreens) {
        for (const Moment& m : kMoments) {
            SCOPED_TRACE(testing::Message() << screen.surface.width << " " << m.name);
            Launch how;
            how.surface = screen.surface;
            open(how);
            ASSERT_FLOAT_EQ(view().scaleX(), screen.layerScaleX);
            stepTo(firstFrame() + 1.6 + m.after);
            eng::Sprite* two = fruit(2);
            ASSERT_TRUE(inView(two));
            const eng::Rect drawn = two->worldBox();

            // Just outside the picture: nothing, though the fruit rides on.
            runtime().touch(eng::TouchPhase::Began, drawn.maxX() + 3, drawn.midY());
            runtime().touch(eng::TouchPhase::Ended, drawn.maxX() + 3, drawn.midY());
            EXPECT_EQ(view().carriedFruit(), 0);
            EXPECT_TRUE(sfx("button.mp3").empty());

            // Near its edge, where it is drawn this very frame.
            const eng::Vec2 at{drawn.minX() + 4, drawn.midY()};
            runtime().touch(eng::TouchPhase::Began, at.x, at.y);
            EXPECT_EQ(view().carriedFruit(), 2);
            EXPECT_TRUE(view().returnPending());
            EXPECT_EQ(sfx("button.mp3").size(), 1u);
            EXPECT_FALSE(two->isVisible());
            EXPECT_TRUE(two->isBusy());  // it rides on, unseen
            eng::Sprite* copy = view().carriedCopy(view().kindOfNumber(1, 2));
            const eng::Vec2 inLayer = view().convertToNodeSpace(at);
            EXPECT_NEAR(copy->position().x, inLayer.x, 1e-3);
            EXPECT_NEAR(copy->position().y, inLayer.y, 1e-3);
            EXPECT_TRUE(view().trail()->isActive());

            touchLayer(eng::TouchPhase::Moved, {600, 600});
            for (const eng::Node* follower : {static_cast<const eng::Node*>(copy),
                                              static_cast<const eng::Node*>(view().trail())}) {
                EXPECT_NEAR(follower->position().x, 600, 1e-3);
                EXPECT_NEAR(follower->position().y, 600, 1e-3);
            }
        }
    }
}

struct Release {
    const char* name;
    enum { kOwnCar, kOtherCar, kGround, kWherePicked } where;
    bool loaded;
    int ohOh;
};
constexpr Release kReleases[] = {
    {"on its own car", Release::kOwnCar, true, 0},
    {"on the other car", Release::kOtherCar, false, 1},
    {"on empty ground", Release::kGround, false, 0},
    {"where it was picked", Release::kWherePicked, false, 0},
};

TEST_F(SortingDropTest, OnlyItsOwnCarTakesAFruitTheOtherSaysOhOh) {
    for (int number : {1, 2}) {
        for (const Release& r : kReleases) {
            SCOPED_TRACE(testing::Message() << "fruit " << number << " " << r.name);
            open();
            ASSERT_TRUE(waitForFruit(number, 300));
            const int own = carFor(number);
            const int kind = view().kindOfNumber(1, number);
            const eng::Vec2 from = middle(fruit(number));
            const eng::Vec2 to = r.where == Release::kOwnCar     ? dropPoint(own)
                                 : r.where == Release::kOtherCar ? dropPoint(1 - own)
                                 : r.where == Release::kGround   ? eng::Vec2{600, 250}
                                                                 : from;
            clearEvents();
            carry(from, to);
            const double released = now();
            EXPECT_EQ(sfx("Oh_Oh.mp3").size(), static_cast<std::size_t>(r.ohOh));
            EXPECT_EQ(sfx("ToolReturn.mp3").size(), r.loaded ? 0u : 1u);
            EXPECT_FALSE(view().trail()->isActive());
            EXPECT_FALSE(inputOn());
            EXPECT_EQ(view().loadCount(own), r.loaded ? 1 : 0);
            EXPECT_EQ(view().loadCount(1 - own), 0);
            EXPECT_EQ(view().seatFruit(kind, 0)->isVisible(), r.loaded);
            if (r.loaded) {
                EXPECT_EQ(view().carriedFruit(), 0);
                EXPECT_FALSE(view().returnPending());
                EXPECT_EQ(view().carriedCopy(kind)->position(), kOffScreen);
                EXPECT_TRUE(view().seatFruit(kind, 0)->isBusy());  // it jumps
                EXPECT_EQ(sfx(kSparkleSound).size(), 1u);
                EXPECT_EQ(view().sparkle()->position(), kCarHomes[static_cast<std::size_t>(own)]);
                step(kFrame);
                EXPECT_EQ(sfx(vocal(view().kindId(kind))).size(), 1u);
                stepTo(released + kLoadHold - kFrame);
                EXPECT_FALSE(inputOn());
                stepTo(released + kLoadHold + kFrame);
                EXPECT_TRUE(inputOn());
                // It stays off the belt for the rest of the round.
                step(2 * kCycle);
                EXPECT_FALSE(fruit(number)->isVisible());
                continue;
            }
            EXPECT_EQ(view().carriedFruit(), number);  // until it is back
            EXPECT_FALSE(fruit(number)->isVisible());
            stepTo(released + 0.5 + kFrame);
            EXPECT_EQ(view().carriedFruit(), 0);
            EXPECT_TRUE(fruit(number)->isVisible());
            EXPECT_EQ(view().carriedCopy(kind)->position(), kOffScreen);
            EXPECT_FALSE(inputOn());
            stepTo(released + kReturnHold + kFrame);
            EXPECT_TRUE(inputOn());
            EXPECT_TRUE(sfx(kSparkleSound).empty());
            EXPECT_FALSE(view().seatFruit(kind, 0)->isVisible());
        }
    }
}

TEST_F(SortingDropTest, TheFlightBackAimsWhereTheBeltFruitWasAtTheRelease) {
    open();
    ASSERT_TRUE(waitForFruit(1, 300));
    eng::Sprite* one = fruit(1);
    eng::Sprite* copy = view().carriedCopy(1);
    const eng::Vec2 finger{620, 240};
    carry(middle(one), finger);
    const double released = now();
    const eng::Vec2 aim = one->position();
    for (double p : {0.3, 0.6, 0.9}) {
        stepTo(released + 0.5 * p);
        const double progress = (now() - released) / 0.5;
        const eng::Vec2 expected = finger + (aim - finger) * eng::easeBackOut(static_cast<float>(progress));
        EXPECT_NEAR(copy->position().x, expected.x, 0.5) << p;
        EXPECT_NEAR(copy->position().y, expected.y, 0.5) << p;
    }
    stepTo(released + 0.5 + kFrame);
    // The fruit shows again further along, where its trip has taken it.
    EXPECT_TRUE(one->isVisible());
    EXPECT_GT(one->position().x, aim.x + 30);
    EXPECT_EQ(one->position().y, aim.y);
}

struct Hang {
    const char* name;
    float dx, dy;  // finger from the drop rectangle's lower-left corner, in copy sizes
    float ex, ey;  // and a few units more
    bool loaded;
};
// The copy hangs above the finger, centred on it: a finger under the
// rectangle still drops it in while the copy's top reaches in.
constexpr Hang kHangs[] = {
    {"copy's top just inside", 0, -1, 20, 3, true},
    {"copy's top just below", 0, -1, 20, -3, false},
    {"copy's right edge just inside", -0.5f, 0, 3, 50, true},
    {"copy's right edge just left", -0.5f, 0, -3, 50, false},
};

TEST_F(SortingDropTest, AnyOverlapOfTheHangingCopyWithTheDropRectangleCounts) {
    for (const Hang& h : kHangs) {
        SCOPED_TRACE(h.name);
        open();
        ASSERT_TRUE(waitForFruit(1, 300));
        eng::Sprite* copy = view().carriedCopy(1);
        touchLayer(eng::TouchPhase::Began, middle(fruit(1)));
        const eng::Size size = copy->boundingBox().size;
        const eng::Rect rect = kLeftCarDrop;
        const eng::Vec2 finger{rect.minX() + h.dx * size.width + h.ex, rect.minY() + h.dy * size.height + h.ey};
        touchLayer(eng::TouchPhase::Moved, finger);
        ASSERT_EQ(copy->boundingBox().intersectsRect(rect), h.loaded);
        touchLayer(eng::TouchPhase::Ended, finger);
        EXPECT_EQ(view().loadCount(0), h.loaded ? 1 : 0);
        EXPECT_TRUE(sfx("Oh_Oh.mp3").empty());
    }
}

TEST_F(SortingDropTest, TheHintSlidesFromTheBendToTheRightCarUntilTheFirstPickUp) {
    open();
    eng::Sprite* hand = view().hintLayer()->hand(0);
    // It waits for the first fruit the right car takes (number 2, sent out at
    // 1.6 s) to reach the top of the bend, 4 belt points later.
    constexpr double kHintStart = 1.6 + 4 * 0.5;
    stepTo(firstFrame() + kHintStart - kFrame);
    EXPECT_FALSE(hand->isVisible());
    stepTo(firstFrame() + kHintStart + kFrame);
    EXPECT_TRUE(hand->isVisible());
    EXPECT_NEAR(hand->position().x, kBeltPath[3].x, 15);  // just setting out
    EXPECT_NEAR(hand->position().y, kBeltPath[3].y, 15);
    EXPECT_NEAR(fruit(2)->position().x, kBeltPath[3].x, 5);  // from the fruit there
    EXPECT_NEAR(fruit(2)->position().y, kBeltPath[3].y, 5);
    stepTo(firstFrame() + kHintStart + 3.15 + kFrame);  // half the 6.3 s: at the car
    EXPECT_EQ(hand->position(), kCarHomes[1]);
    step(1.0);
    EXPECT_TRUE(hand->isVisible());  // back at the bend, again

    ASSERT_TRUE(waitForFruit(1, 300));
    touchLayer(eng::TouchPhase::Began, middle(fruit(1)));
    EXPECT_FALSE(hand->isVisible());
    touchLayer(eng::TouchPhase::Ended, {600, 250});
    step(2 * kCycle);
    EXPECT_FALSE(hand->isVisible());
    EXPECT_FALSE(hand->isBusy());
}

}  // namespace
}  // namespace sortingtest
