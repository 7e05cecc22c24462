// What the sizes activity lays out and brings: the kinds drawn from the
// clock, the three helicopters flying in with turning rotors, the car and
// its pictures, the fruits' ride and their jump onto the road.
#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "tests/activities/sizes_fixture.h"

#include "kit/HintHelper.h"
#include "tests/support/ThroughChooser.h"

namespace sizestest {
namespace {

using SizesRoundTest = SizesFixture;

// Indexed by size, small to large, like every size index here. The sprites' scales are compared
// exactly with these floats, so both sides must use the same literals.
constexpr float kScales[3] = {0.3f, 0.4f, 0.6f};

std::string fruitBody(int kind) { return "Fruit_" + std::to_string(kind) + "_1.png"; }

// Opens the activity at twelve launch clocks and recomputes the draw for each one, then checks
// that the sprites were built from it.
TEST_F(SizesRoundTest, ThreeRoundsOfThreeDifferentKindsDrawnFromTheClockInThreeSizes) {
    std::set<std::vector<int>> draws;
    for (const Launch& how : gametest::launchesOverTime(12, 300)) {
        SCOPED_TRACE(how.clock);
        open(how);
        // The draw depends on the whole seconds of the set-up clock, hence the floor. Comparing
        // vectors makes the order count too: the first number drawn must be round 1's kind.
        std::vector<int> expected = gametest::referenceDraw(static_cast<long>(std::floor(setUpClock())), 26, 3);
        // The draw's numbers are one below the kinds, so a drawn 4 means kind 5 and the picture
        // Fruit_5_1.png.
        for (int& kind : expected) ++kind;
        std::vector<int> kinds;
        for (int r = 1; r <= 3; ++r) kinds.push_back(view().roundKind(r));
        EXPECT_EQ(kinds, expected);
        draws.insert(kinds);
        for (int r = 1; r <= 3; ++r) {
            for (int i = 0; i < 3; ++i) {
                SCOPED_TRACE(testing::Message() << "round " << r << " size " << i);
                const eng::Sprite* f = view().carFruit(r, i);
                // Rounds count from 1 but the vector from 0, so round 1 reads kinds[0].
                EXPECT_EQ(f->file(), fruitBody(kinds[static_cast<std::size_t>(r - 1)]));
                EXPECT_EQ(f->scaleX(), kScales[i]);
                EXPECT_EQ(f->scaleY(), kScales[i]);
                // Anchored at the middle of its foot, so a fruit's position is where it stands.
                // That lets all three sizes share the height 80.05 on the road.
                EXPECT_EQ(f->anchorPoint(), eng::Vec2(0.5f, 0));
                EXPECT_EQ(f->isVisible(), r == 1);
                // Opacity doubles as the pick-up flag: 254 looks the same as 255 to the eye, but
                // waitForFruits takes a fruit as ready only at 255.
                EXPECT_EQ(f->opacity(), 254);  // riding, not to be picked up
            }
        }
        // Seat s of every helicopter waits, hidden, for round s + 1's kind.
        for (int h = 0; h < 3; ++h) {
            const Seats& look = kSeats[static_cast<std::size_t>(h)];
            for (int s = 0; s < 3; ++s) {
                const eng::Sprite* rider = view().seatFruit(static_cast<View::HelicopterId>(h), s);
                // As a child of the helicopter the rider moves and shrinks with it, so the seat
                // positions and scales below are in that helicopter's own space.
                EXPECT_EQ(rider->parent(), view().helicopter(static_cast<View::HelicopterId>(h)));
                EXPECT_EQ(rider->file(), fruitBody(kinds[static_cast<std::size_t>(s)]));
                EXPECT_EQ(rider->position(), look.at[static_cast<std::size_t>(s)]);
                EXPECT_EQ(rider->scaleX(), look.fruitScale);
                EXPECT_EQ(rider->localZOrder(), 2);
                EXPECT_FALSE(rider->isVisible());
            }
        }
    }
    // At least nine different draws among the twelve launches: a few may coincide, but a draw that
    // ignored the clock would give just one.
    EXPECT_GT(draws.size(), 8u);
}

// Helicopter layers scale about the screen centre; the point (496, 317) of
// each, its cabin's middle, is where its drop zone lies.
struct Flight {
    View::HelicopterId h;
    float scale;
    eng::Vec2 start, rest, exit;
    double arrives;  // seconds after set-up
    eng::Vec2 cabinOnScreen;
    int takes;  // size index
};
// Each start lies 1000 left of and 1000 above its rest. The cabin point follows from scale and
// rest: for the medium one, x = 512 + (496 - 512) * 0.8 - 270 = 229.2 and y = 384 + (317 - 384) *
// 0.8 + 0 = 330.4. Changing a scale or a rest means working out this point again.
constexpr Flight kFlights[] = {
    {View::kLarge, 1.0f, {-1000, 1050}, {0, 50}, {1000, 1050}, 2.7, {496, 367}, 2},
    {View::kMedium, 0.8f, {-1270, 1000}, {-270, 0}, {730, 1000}, 3.4, {229.2f, 330.4f}, 1},
    {View::kSmall, 0.6f, {-730, 950}, {270, -50}, {1270, 950}, 2.0, {772.4f, 293.8f}, 0},
};

TEST_F(SizesRoundTest, TheHelicoptersFlyInOneAfterAnotherAndHoverWithTheirDropZonesOnTheirCabins) {
    open();
    for (const Flight& f : kFlights) {
        SCOPED_TRACE(f.h);
        eng::Layer* layer = view().helicopter(f.h);
        EXPECT_EQ(layer->parent(), &view());
        EXPECT_EQ(layer->localZOrder(), 2);
        EXPECT_EQ(layer->scaleX(), f.scale);
        EXPECT_EQ(layer->scaleY(), f.scale);
        // Set up a frame ago: the small one is on its way already.
        EXPECT_NEAR(layer->position().x, f.start.x, 9.0f);
        // The tolerance covers one frame of flight: 1000 points in 2 s at an even pace is about
        // 8.3 a frame, just under 9.
        EXPECT_NEAR(layer->position().y, f.start.y, 9.0f);
        std::vector<std::string> pieces;
        for (const eng::Node* child : layer->children()) pieces.push_back(child->file());
        // Compares the first four children and no more, because the seat fruits are children of
        // the same layer. The order matters: the cabin check further down relies on the first
        // child being the body.
        EXPECT_EQ(std::vector<std::string>(pieces.begin(), pieces.begin() + 4),
                  (std::vector<std::string>{"W4_SZHelicopter1.png", "W4_SZHelicopter2.png",
                                            "W4_SZHelicopter3.png", "W4_SZHelicopter4_1.png"}));
    }
    // The test clock is stepped forward only, so the arrivals have to be visited in time order:
    // small at 2.0, large at 2.7, medium at 3.4, which is not the table's order.
    std::vector<Flight> byArrival(std::begin(kFlights), std::end(kFlights));
    std::ranges::sort(byArrival, {}, &Flight::arrives);
    for (const Flight& f : byArrival) {
        SCOPED_TRACE(f.h);
        // Brackets the arrival within three frames: not at rest two frames before, exactly at rest
        // one frame after.
        stepToSinceSetUp(f.arrives - 2 * kFrame);
        EXPECT_NE(view().helicopter(f.h)->position(), f.rest);
        stepToSinceSetUp(f.arrives + kFrame);
        EXPECT_EQ(view().helicopter(f.h)->position(), f.rest);
    }
    for (const Flight& f : kFlights) {
        SCOPED_TRACE(f.h);
        const eng::Vec2 cabin = view().helicopter(f.h)->convertToWorldSpace({496, 317});
        EXPECT_NEAR(cabin.x, f.cabinOnScreen.x, 0.01f);
        EXPECT_NEAR(cabin.y, f.cabinOnScreen.y, 0.01f);
        // Drop zones are looked up by the size of the fruit they take, helicopters by id, and the
        // two run in opposite directions: size 2, the biggest fruit, belongs to the large
        // helicopter.
        const eng::Sprite* zone = view().dropZone(f.takes);
        EXPECT_EQ(zone->file(), "Setting_LevelButton.png");
        EXPECT_EQ(zone->opacity(), 0);
        EXPECT_EQ(zone->scaleX(), 2.0f);
        EXPECT_EQ(zone->scaleY(), 1.0f);
        EXPECT_EQ(zone->localZOrder(), 5);
        // The cabin picture is under the drop zone, where the child aims.
        const eng::Node* body = view().helicopter(f.h)->children().front();
        // The body's box is in world space while the zone's position is in the view's, so it is
        // converted first; without that the check would go wrong wherever the view is scaled.
        EXPECT_TRUE(body->worldBox().containsPoint(view().convertToWorldSpace(zone->position())));
    }
}

TEST_F(SizesRoundTest, EveryRotorTurnsThroughItsSixPicturesEveryThreeTenthsOfASecond) {
    open();
    // The helicopters are watched in turn for 0.6 s each, so the large and medium ones are seen
    // still flying and the small one, from 2.2 s on, already hovering.
    stepToSinceSetUp(1.0);
    for (View::HelicopterId h : {View::kLarge, View::kMedium, View::kSmall}) {
        SCOPED_TRACE(h);
        const eng::Sprite* rotor = view().rotor(h);
        EXPECT_EQ(rotor->position(), eng::Vec2(503, 581));
        // Cuts off the common prefix and lets stoi stop at the dot: "W4_SZHelicopter4_3.png"
        // leaves "3.png", which gives 3.
        const auto frameOf = [](const std::string& file) {
            return std::stoi(file.substr(std::string("W4_SZHelicopter4_").size()));
        };
        int changes = 0;
        int shown = frameOf(rotor->file());
        for (int frame = 0; frame < 36; ++frame) {  // 0.6 s, watched frame by frame
            step(kFrame);
            const int now = frameOf(rotor->file());
            if (now == shown) continue;
            // Pictures count from 1 to 6, so after 3 comes 3 % 6 + 1 = 4 and after 6 comes 6 % 6 +
            // 1 = 1. A skipped picture fails here even if the total were right.
            EXPECT_EQ(now, shown % 6 + 1) << "after " << shown;
            shown = now;
            ++changes;
        }
        // 36 frames at three per picture make 12 changes, two full cycles, whatever point of a
        // picture the watching began at.
        EXPECT_EQ(changes, 12);  // one picture every 0.05 s
    }
    // Later, and after every round, they are still turning.
    stepToSinceSetUp(60);
    for (View::HelicopterId h : {View::kLarge, View::kMedium, View::kSmall}) EXPECT_TRUE(view().rotor(h)->isBusy());
}

TEST_F(SizesRoundTest, TheFruitsRideInTheCarJumpDownOneByOneAndCanBeTakenASecondAfterItStops) {
    open();
    const Trolley& car = view().car();
    EXPECT_EQ(car.body()->scaleX(), -1.0f);  // cab first, driving right
    EXPECT_EQ(car.body()->scaleY(), 1.0f);
    EXPECT_EQ(car.body()->localZOrder(), 4);
    ASSERT_EQ(car.wheels().size(), 2u);
    EXPECT_EQ(car.wheels()[0]->position(), eng::Vec2(126, 52));
    EXPECT_EQ(car.wheels()[1]->position(), eng::Vec2(317, 52));
    EXPECT_EQ(car.wheels()[0]->file(), "W4_SmallCarWheel.png");
    for (int i = 0; i < 3; ++i) {  // a frame into the drive
        // The car covers 1500 points in 5 s, which is 5 a frame, so a tolerance of 6 allows for
        // the one frame already driven. The height is compared exactly because the drive is level.
        EXPECT_NEAR(fruit(i)->position().x, rideSpot(i).x - 1500, 6.0f);
        EXPECT_EQ(fruit(i)->position().y, rideSpot(i).y);
        EXPECT_EQ(fruit(i)->localZOrder(), 3);  // behind the car
    }
    EXPECT_TRUE(car.rumbling());
    EXPECT_EQ(tyreLoops(), 1);

    // Halfway in, the fruits ride along with the car, and cannot be taken.
    stepToInRound(2.5);
    // The car's own place is checked loosely, as it depends on the frame reached, but the fruits'
    // offsets from it tightly: they must move in step with the car.
    const float carX = car.body()->position().x;
    EXPECT_NEAR(carX, 453 - 750, 6.0f);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(fruit(i)->position().x - carX, rideSpot(i).x - 453, 0.01f);
    touchLayer(eng::TouchPhase::Began, fruitCentre(2));
    touchLayer(eng::TouchPhase::Ended, fruitCentre(2));
    EXPECT_EQ(view().selectedItem(), 0);
    EXPECT_TRUE(sfx("button.mp3").empty());

    stepToInRound(kCarArrives + kFrame);
    EXPECT_EQ(car.body()->position(), kCarHome);
    EXPECT_FALSE(car.rumbling());
    for (const eng::Sprite* wheel : car.wheels()) EXPECT_FALSE(wheel->isBusy());
    // Stopped, with the fruits on it: still not to be taken.
    touchLayer(eng::TouchPhase::Began, fruitCentre(0));
    touchLayer(eng::TouchPhase::Ended, fruitCentre(0));
    EXPECT_TRUE(sfx("button.mp3").empty());

    // Fruit i jumps 0.3 i s after the stop, for a second, onto the road;
    // all can be taken a second after the stop, the last still in the air.
    double jumped[3] = {-1, -1, -1}, landed[3] = {-1, -1, -1}, movable = -1;
    // Polls once a frame and notes the first time each thing is seen. A value left at -1 was never
    // seen and fails the checks after the loop.
    while (sinceRoundStart() < kLastFruitLands + 0.1) {
        for (int i = 0; i < 3; ++i) {
            // The z-order going from 3, behind the car's 4, to 6, in front of it, marks the moment
            // of the jump.
            if (jumped[i] < 0 && fruit(i)->localZOrder() == 6) jumped[i] = sinceRoundStart();
            if (landed[i] < 0 && fruit(i)->position() == groundSlot(i))
                landed[i] = sinceRoundStart();
        }
        if (movable < 0 && fruit(0)->opacity() == 255) {
            movable = sinceRoundStart();
            // All three must turn ready in the same frame, although fruit 1 lands at 6.3 s and
            // fruit 2 at 6.6 s. This is why waitForFruits checks the positions as well as the
            // opacity.
            for (int i = 1; i < 3; ++i) EXPECT_EQ(fruit(i)->opacity(), 255);
        }
        step(kFrame);
    }
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // For fruit 2 this is a jump at 5 + 0.6 = 5.6 s and a landing at 6.6 s.
        EXPECT_NEAR(jumped[i], kCarArrives + 0.3 * i, 2 * kFrame);
        EXPECT_NEAR(landed[i], kCarArrives + 0.3 * i + 1, 2 * kFrame);
    }
    EXPECT_NEAR(movable, kFruitsReady, 2 * kFrame);
    EXPECT_EQ(sfx(kTyre).size(), 1u);  // and the car drives on
    EXPECT_TRUE(car.rumbling());
    stepToInRound(kCarGone + kFrame);
    EXPECT_EQ(car.body()->position(), kCarExit);
    EXPECT_FALSE(car.rumbling());
    EXPECT_EQ(tyreLoops(), 0);
}

TEST_F(SizesRoundTest, TheWheelsTurnBackwardsInTheMirroredCarOnceEveryTwoSeconds) {
    open();
    const eng::Sprite* wheel = view().car().wheels()[0];
    stepToInRound(1.0);
    // A turn every 2 s is 180 degrees a second, or 3 a frame, so 4 degrees allow for one frame of
    // drift.
    EXPECT_NEAR(wheel->rotation(), -180, 4.0f);
    stepToInRound(kCarArrives + kFrame);
    const float stoppedAt = wheel->rotation();
    // Ends at about 5.5 s, while the car is still unloading; a wheel that kept turning would be
    // some 90 degrees further on.
    step(0.5);
    EXPECT_EQ(wheel->rotation(), stoppedAt);  // they keep the angle they reached
}

TEST_F(SizesRoundTest, CarPicturesCycleFromTheRandomStart) {
    std::set<int> starts;
    for (const Launch& how : gametest::launchesOverTime(10, 40)) {
        SCOPED_TRACE(how.clock);
        open(how);
        const std::string first = view().car().body()->file();
        const int start = first[std::string("W4_SRCar").size()] - '0';
        ASSERT_TRUE(start >= 1 && start <= 3) << first;
        starts.insert(start);
        for (int round = 0; round < 3; ++round) {
            SCOPED_TRACE(round);
            // Starting from picture 3 the rounds show 3, 1, 2. From the second pass on this looks
            // straight after playRound, so the new picture must be in place as soon as the last
            // fruit is seated.
            EXPECT_EQ(view().car().body()->file(), "W4_SRCar" + std::to_string((start - 1 + round) % 3 + 1) + ".png");
            playRound();
            // A failed ASSERT inside playRound leaves just that helper, so the test has to stop
            // itself here.
            if (HasFatalFailure()) return;
        }
    }
    EXPECT_EQ(starts, (std::set<int>{1, 2, 3}));
}

TEST_F(SizesRoundTest, TheFirstHintSlidesFromTheSmallFruitToTheSmallHelicopterSevenSecondsIn) {
    open();
    const eng::Sprite* hand = view().hintLayer()->hand(0);
    stepToSinceSetUp(0.5 + kFrame);
    EXPECT_EQ(sfx("Lets Start.mp3").size(), 1u);
    stepToSinceSetUp(7 - kFrame);
    EXPECT_FALSE(hand->isVisible());
    stepToSinceSetUp(7 + kFrame);
    EXPECT_TRUE(hand->isVisible());
    // The slide starts at the small fruit's slot, 40 points above its foot (80.05 + 40). It
    // crosses about 389 points in a second, some 6.5 a frame, well within the tolerance.
    EXPECT_NEAR(hand->position().x, 383.42f, 15.0f);  // a frame into its slide
    EXPECT_NEAR(hand->position().y, 120.05f, 15.0f);
    stepToSinceSetUp(8 + kFrame);
    EXPECT_EQ(hand->position(), eng::Vec2(772, 260));
    stepToSinceSetUp(20);
    EXPECT_TRUE(hand->isBusy());  // until a fruit is taken

    // Touching a fruit is enough to end the hint, even the large one that the hand was not
    // pointing at, and without seating it.
    touchLayer(eng::TouchPhase::Began, fruitCentre(2));
    EXPECT_FALSE(hand->isVisible());
    EXPECT_FALSE(hand->isBusy());
    touchLayer(eng::TouchPhase::Ended, fruitCentre(2));
    step(30);
    EXPECT_FALSE(hand->isVisible());
}

TEST_F(SizesRoundTest, DotsCloudsAndSqueezeOnNarrowAndWideScreens) {
    for (const gametest::ScreenCase& c : gametest::kScreens) {
        SCOPED_TRACE(c.surface.width);
        Launch how;
        how.surface = c.surface;
        open(how);
        EXPECT_EQ(view().className(), "W4_SizesView");
        EXPECT_FLOAT_EQ(view().scaleX(), c.layerScaleX);
        ASSERT_EQ(view().dotTotal(), 3);
        for (int k = 0; k < 3; ++k) {
            // The dots run leftwards in steps of 40: 975, 935 and 895, plus the screen's shift.
            // The background and the stone below keep the same layer position on every screen.
            EXPECT_EQ(view().emptyDot(k)->position(), eng::Vec2(c.dotShift + 975 - 40.0f * k, 729));
            EXPECT_EQ(view().filledDot(k)->scale(), 0);
        }
        const eng::Node* bg = findByFile("W4_SZBg.png");
        ASSERT_NE(bg, nullptr);
        EXPECT_EQ(bg->position(), eng::Vec2(512, 384));
        const eng::Node* stone = findByFile("W4_SZStone.png");
        ASSERT_NE(stone, nullptr);
        EXPECT_EQ(stone->position(), eng::Vec2(512, 47.5f));
        EXPECT_EQ(stone->localZOrder(), 5);

        // A cloud sets out every 5 s, high up beyond the right edge.
        stepToSinceSetUp(5 - kFrame);
        EXPECT_TRUE(findAllByFile("MS_Cloud1.png").empty());
        stepToSinceSetUp(5 + kFrame);
        const auto clouds = findAllByFile("MS_Cloud1.png");
        // Fatal on purpose, since the next lines read clouds[0].
        ASSERT_EQ(clouds.size(), 1u);
        // Lower bounds only: the test fixes the region a cloud sets out from, not the exact point.
        EXPECT_GE(clouds[0]->position().x, 1190);
        EXPECT_GE(clouds[0]->position().y, 740);
        EXPECT_EQ(clouds[0]->localZOrder(), 2);
        stepToSinceSetUp(10 + kFrame);
        EXPECT_EQ(findAllByFile("MS_Cloud1.png").size(), 2u);
    }
}

}  // namespace
}  // namespace sizestest
