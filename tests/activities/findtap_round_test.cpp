// The find-and-tap rounds: kinds, shelf places and the order of the rounds
// drawn from the clock, the shop laid out on narrow and wide screens, and
// each round asking a new kind until every bag has gone.
#include <algorithm>
#include <cmath>
#include <set>

#include "kit/HintHelper.h"
#include "tests/activities/findtap_fixture.h"
#include "tests/support/DrawnMiddle.h"
#include "tests/support/ThroughChooser.h"

namespace findtaptest {
namespace {

using FindTapRoundTest = FindTapFixture;

// Recomputes the three draws with referenceDraw, seeded by the whole seconds of the set-up clock,
// and compares them number by number. The reference counts from 0, while fruit ids and round
// numbers count from 1, hence the + 1 and - 1 below.
TEST_F(FindTapRoundTest, KindsPlacesAndRoundsAreThreeDrawsFromTheClock) {
    std::set<std::vector<int>> orders;
    for (const Launch& how : launchesOverTime(30)) {
        SCOPED_TRACE(how.clock);
        ASSERT_NE(open(how), nullptr);
        const long seed = static_cast<long>(std::floor(setUpClock()));
        // The first six of fifteen different ids of 1..19.
        std::vector<int> expectedKinds = referenceDraw(seed, 19, 15);
        // Fifteen are drawn and then cut to six, so the expected list comes from the same 15-long
        // draw as the view's. Asking the reference for six directly would be a different call, not
        // known to give the same start.
        expectedKinds.resize(6);
        std::vector<int> kinds, slots, rounds;
        for (int k = 0; k < 6; ++k) {
            kinds.push_back(view().kindFruitId(k));
            rounds.push_back(view().roundOrder(k) - 1);
            EXPECT_EQ(view().kindFruitId(k), expectedKinds[static_cast<std::size_t>(k)] + 1) << k;
        }
        for (int n = 0; n < 15; ++n) slots.push_back(view().shelfSlotOf(n));
        // Drawing 15 out of 15 gives a full permutation, so no two fruits can land on the same
        // shelf place.
        EXPECT_EQ(slots, referenceDraw(seed, 15, 15));
        EXPECT_EQ(rounds, referenceDraw(seed, 6, 6));
        EXPECT_EQ(std::set<int>(kinds.begin(), kinds.end()).size(), 6u);
        orders.insert(rounds);
    }
    // Some launches may repeat an order by chance, so the bound asks for at least 16 different
    // ones rather than one per launch.
    EXPECT_GT(orders.size(), 15u);  // the clock, not a fixed table, decides
}

// The shelf places on a 4:3 screen, and which way each moves (times 110) on a wide one.
struct Slot {
    // Multiplied by the screen's dotShift and added to x. With a shift of 110, slot 0 goes to
    // 145.46 - 110 = 35.46, slot 2 to 226.06 - 55 = 171.06 and slot 11 to 874.7 + 110 = 984.7,
    // while the middle slots stay put.
    float x, y, wide;
};
constexpr Slot kSlots[15] = {
    {145.46f, 346.29f, -1}, {115.72f, 217.26f, -1}, {226.06f, 107.7f, -0.5}, {280.76f, 237.74f, -0.5},
    {364.23f, 348.34f, 0},  {441.95f, 218.29f, 0},  {379.59f, 99.5f, 0},     {565.73f, 340.14f, 0},
    {549.42f, 104.62f, 0},  {639.62f, 209.07f, 0},  {729.81f, 336.05f, 0.5}, {874.7f, 322.74f, 1},
    {807.53f, 199.86f, 1},  {728.85f, 94.38f, 0.5}, {907.32f, 96.43f, 1},
};
// Indexed by kind, then by fruit, in the bag's own coordinates. The rows hold 4, 3, 3, 2, 1 and 2
// places; a kind given more fruits in kCounts needs as many places here, or its extra fruits are
// compared with a default Vec2.
constexpr eng::Vec2 kBagSpots[6][4] = {
    {{69, 89}, {118, 77}, {76, 54}, {113, 54}}, {{70, 91}, {118, 82}, {92, 52}}, {{70, 91}, {118, 82}, {92, 52}},
    {{71, 84}, {124, 66}},                      {{94, 77}},                      {{71, 84}, {124, 66}},
};

// The id is judged before the kind: id 9 gives 0.4 even as kind 0, while id 11 gives 0.7 as kind 0
// and 0.6 as any other kind.
float shelfScale(int id, int kind) {
    if (!((id >= 1 && id <= 8) || id == 11)) return 0.4f;
    return kind == 0 ? 0.7f : 0.6f;
}

TEST_F(FindTapRoundTest, FifteenFruitsOfSixKindsStandOnTheShelvesOfEitherScreen) {
    // Gathered over all launches and both loops, so that the check at the end can tell whether
    // each of the three sizes really came up.
    std::set<float> scales;
    for (const gametest::ScreenCase& screen : gametest::kScreens) {
        for (const Launch& base : launchesOverTime(4)) {
            Launch how = base;
            how.surface = screen.surface;
            SCOPED_TRACE(testing::Message() << screen.surface.width << " " << how.clock);
            open(how);
            EXPECT_EQ(view().scaleX(), screen.layerScaleX);
            // Dots run from right to left: dot 0 sits at 975 and dot 5 at 975 - 200 = 775, before
            // the screen's shift is added.
            for (int k = 0; k < 6; ++k)
                EXPECT_EQ(view().emptyDot(k)->position(), eng::Vec2(975 - 40.0f * k + screen.dotShift, 729));
            std::set<int> slotsUsed;
            // Numbers the fruits straight through all kinds and is not reset between them: with
            // four fruits in kind 0, the first of kind 1 is number 4. shelfSlotOf expects this
            // running number, not the index within the kind.
            int n = 0;
            for (int kind = 0; kind < 6; ++kind) {
                const int id = view().kindFruitId(kind);
                ASSERT_EQ(static_cast<int>(view().shelfFruits(kind).size()), kCounts[kind]);
                ASSERT_EQ(static_cast<int>(view().bagFruits(kind).size()), kCounts[kind]);
                for (int f = 0; f < kCounts[kind]; ++f, ++n) {
                    SCOPED_TRACE(testing::Message() << "kind " << kind << " fruit " << f);
                    const eng::Sprite* fruit = shelfFruit(kind, f);
                    const Slot& s = kSlots[view().shelfSlotOf(n)];
                    slotsUsed.insert(view().shelfSlotOf(n));
                    EXPECT_EQ(fruit->parent(), &view());
                    EXPECT_EQ(fruit->file(), "Fruit_" + std::to_string(id) + "_1.png");
                    EXPECT_NEAR(fruit->x(), s.x + s.wide * screen.dotShift, 1e-3);
                    EXPECT_EQ(fruit->y(), s.y);
                    // Anchored at the middle of its foot, so the position is the point where the
                    // fruit stands on the shelf and a change of scale grows it upwards.
                    EXPECT_EQ(fruit->anchorPoint(), eng::Vec2(0.5f, 0));
                    EXPECT_EQ(fruit->localZOrder(), 4);
                    // Its breathing has only begun to widen it.
                    EXPECT_EQ(fruit->scaleY(), shelfScale(id, kind));
                    EXPECT_NEAR(fruit->scaleX(), shelfScale(id, kind), 0.002f);
                    EXPECT_TRUE(fruit->isBusy());
                    scales.insert(fruit->scaleY());

                    const eng::Sprite* inside = view().bagFruits(kind)[static_cast<std::size_t>(f)];
                    EXPECT_EQ(inside->parent(), view().bag(kind));
                    EXPECT_EQ(inside->file(), fruit->file());
                    EXPECT_EQ(inside->position(), kBagSpots[kind][f]);
                    EXPECT_EQ(inside->scaleX(), 0.35f);
                    EXPECT_EQ(inside->localZOrder(), -1);
                    // The bag holds its full set of fruits from the start, all hidden. Collecting
                    // shows one of these; the shelf fruit itself never moves into the bag.
                    EXPECT_FALSE(inside->isVisible());
                }
                const eng::Sprite* thought = view().bubbleFruit(kind);
                EXPECT_EQ(thought->parent(), view().bubble());
                EXPECT_EQ(thought->file(), "Fruit_" + std::to_string(id) + "_1.png");
                // 0.3, or larger where that would draw the thought under 38 units
                // across; what it draws is centred on the bubble's body.
                const eng::Rect drawn = *eng::Pictures::instance().drawnBox(thought->file());
                // The two limits meet at a width of about 126.7. A picture drawn 100 wide gets 38
                // / 100 = 0.38, and one 200 wide would get 0.19 and so stays at 0.3. The box is
                // dereferenced unchecked, so the picture must have one.
                EXPECT_EQ(thought->scaleX(), std::max(0.3f, 38 / drawn.size.width));
                EXPECT_GE(drawn.size.width * thought->scaleX(), 36);
                const eng::Vec2 middle = gametest::drawnMiddle(thought);
                EXPECT_NEAR(middle.x, 74, 1e-3);
                EXPECT_NEAR(middle.y, 78, 1e-3);
                EXPECT_EQ(thought->localZOrder(), 4);
                EXPECT_EQ(thought->isVisible(), kind == view().askedKind());
            }
            EXPECT_EQ(slotsUsed.size(), 15u);
        }
    }
    // Fails too if the launches happen to draw no fruit of one size, so changing the draw or the
    // launch times can call for more launches here.
    EXPECT_EQ(scales, (std::set<float>{0.4f, 0.6f, 0.7f}));
}

// One piece of fixed scenery: its picture, its position in the view and its z order.
struct Placed {
    const char* file;
    eng::Vec2 at;
    int z;
};
// Higher z is drawn in front. The children at 2 stand behind W4_FNTBg.png at 3 but before
// W4_FNTBackBg.png at 1; shelf fruits at 4 are in front of both, and the water at 5 is in front of
// the fruits.
constexpr Placed kScene[] = {
    {"W4_FNTBackBg.png", {512, 384}, 1}, {"W4_FNTBg.png", {512, 384}, 3},
    {"W4_FNTWater1.png", {512, 379}, 5}, {"W4_FNTWater2.png", {512, 226}, 5},
    {"W4_FNTMachine1.png", {220, 719}, 3},
};

TEST_F(FindTapRoundTest, TheShopStandsReadyAsTheFirstChildWalksIn) {
    open();
    for (const Placed& p : kScene) {
        SCOPED_TRACE(p.file);
        const auto all = findAllByFile(p.file);
        ASSERT_EQ(all.size(), 1u);
        EXPECT_EQ(all.front()->parent(), &view());
        EXPECT_EQ(all.front()->position(), p.at);
        EXPECT_EQ(all.front()->localZOrder(), p.z);
    }
    // One open bag a kind, only the asked kind's shown under the dispenser.
    for (int kind = 0; kind < 6; ++kind) {
        const eng::Sprite* b = view().bag(kind);
        EXPECT_EQ(b->file(), "W4_FNTPolythine1.png");
        EXPECT_EQ(b->position(), kBagHome);
        EXPECT_EQ(b->localZOrder(), 3);
        EXPECT_EQ(b->isVisible(), kind == view().askedKind()) << kind;
    }
    // The cart rolls in from 700 left of its place in 1.5 s, front over back.
    EXPECT_EQ(view().shopFront()->file(), "W4_FNTShop1.png");
    EXPECT_EQ(view().shopBack()->file(), "W4_FNTShop2.png");
    EXPECT_EQ(view().shopFront()->localZOrder(), 17);
    EXPECT_EQ(view().shopBack()->localZOrder(), 15);
    // -425 is the starting x, which puts the cart's place at -425 + 700 = 275. The window of 25
    // units leaves room for the little it may have rolled before open() returns.
    EXPECT_GE(view().shopFront()->x(), -425);
    EXPECT_LT(view().shopFront()->x(), -400);
    // The child walks in over 0.5 s, then the bubble pops up over 0.3 s.
    const int k = view().kidIndex();
    // All four children exist throughout; those not chosen wait off to the right at the spot where
    // a served child also ends up. Indices count from 0 and file names from 1.
    for (int other = 0; other < 4; ++other) {
        const eng::Sprite* child = view().kid(other);
        EXPECT_EQ(child->file(), "W4_SHKid" + std::to_string(other + 1) + "_1.png");
        EXPECT_EQ(child->anchorPoint(), eng::Vec2(0.5f, 0));
        EXPECT_EQ(child->localZOrder(), 2);
        if (other != k) {
            EXPECT_EQ(child->position(), eng::Vec2(1865, 373));
        }
    }
    EXPECT_EQ(view().bubble()->anchorPoint(), eng::Vec2(1, 0));
    EXPECT_EQ(view().bubble()->position(), eng::Vec2(749.96f, 602.11f));
    EXPECT_EQ(view().bubble()->scaleX(), 0);
    // The extra frame makes sure the update that finishes the walk has run, as an exact position
    // is compared next.
    step(0.5 + kFrame);
    EXPECT_EQ(view().kid(k)->position(), kKidHome);
    step(0.3 + kFrame);
    EXPECT_EQ(view().bubble()->scaleX(), 1);
    // Brings the total to 0.5 + 0.3 + 0.7 = 1.5 s plus two frames, just past the end of the cart's
    // roll.
    step(0.7);
    EXPECT_EQ(view().shopFront()->position(), kShopHome);
    EXPECT_EQ(view().shopBack()->position(), kShopHome);
}

// The child slows to a stop at its place and never passes it: past it, the
// counter's end would no longer hide its legs.
TEST_F(FindTapRoundTest, TheChildWalksInWithoutPassingItsPlace) {
    open();
    const eng::Sprite* child = view().kid(view().kidIndex());
    float last = child->x();
    // Checks frame by frame, since an overshoot that springs back would be invisible in the end
    // position. The child comes from the right, so x may only fall and must stay at or above its
    // place.
    while (sinceSetUp() < 0.5 + kFrame) {
        step(kFrame);
        EXPECT_GE(child->x(), kKidHome.x) << sinceSetUp() << " s";
        EXPECT_LE(child->x(), last) << sinceSetUp() << " s";
        last = child->x();
    }
    EXPECT_EQ(child->position(), kKidHome);
}

TEST_F(FindTapRoundTest, EveryKindIsAskedOnceAndTakesAllItsFruits) {
    std::set<int> children;
    for (const Launch& how : launchesOverTime(3)) {
        SCOPED_TRACE(how.clock);
        open(how);
        step(1.5);
        // Counted by kind rather than by round, so the totals can be compared with kCounts
        // whatever order the clock drew.
        std::vector<int> taps(6, 0);
        for (int round = 0; round < 6; ++round) {
            SCOPED_TRACE(round);
            // Stops here when the round has not moved on, as all the checks below would then be
            // made against the wrong kind.
            ASSERT_EQ(view().roundIndex(), round);
            const int asked = view().askedKind();
            children.insert(view().kidIndex());
            for (int kind = 0; kind < 6; ++kind) {
                EXPECT_EQ(view().bubbleFruit(kind)->isVisible(), kind == asked);
                EXPECT_EQ(view().bag(kind)->isVisible(), kind == asked);
                for (const eng::Sprite* fruit : view().shelfFruits(kind)) {
                    // Covers the kinds already served as well: their fruits, off the screen by
                    // now, must be back at kOtherKind once a new round starts.
                    EXPECT_EQ(fruit->opacity(), kind == asked ? kAsked
                                                              : kOtherKind);
                }
            }
            taps[static_cast<std::size_t>(asked)] = tapAllWaiting();
            EXPECT_EQ(visibleBagFruits(asked), kCounts[asked]);
            EXPECT_EQ(view().dotCounter(), round + 1);
            // The kind's fruits have left the shelves for good.
            for (const eng::Sprite* fruit : view().shelfFruits(asked)) {
                EXPECT_FALSE(fruit->isVisible());
                EXPECT_EQ(fruit->position(), kOffScreen);
            }
            step(kToNextRound);
        }
        EXPECT_EQ(taps, std::vector<int>(std::begin(kCounts), std::end(kCounts)));
        EXPECT_TRUE(view().completed());
    }
    // Which child comes is left to chance, so eighteen rounds are asked for two different ones,
    // not for all four.
    EXPECT_GE(children.size(), 2u);
}

TEST_F(FindTapRoundTest, ARightTapSpeaksLocksInputAndDropsTheFruitInTheBag) {
    open();
    stepToSinceSetUp(1.5);
    clearEvents();
    const int kind = view().askedKind();
    eng::Sprite* fruit = waiting().front();
    tap(fruit);
    EXPECT_EQ(sfx("button.mp3").size(), 1u);
    EXPECT_FALSE(inputOn());
    EXPECT_EQ(fruit->opacity(), kCollected);
    // Counts from 1, unlike the kind, which counts from 0.
    EXPECT_EQ(view().currentBag(), kind + 1);
    step(kFrame);
    EXPECT_EQ(sfx(vocal(view().kindFruitId(kind))).size(), 1u);
    step(0.3);
    // The highest shelf place is at 348.34, so a y above 400 can only come from the jump.
    EXPECT_GT(fruit->y(), 400);  // high in its jump
    EXPECT_EQ(visibleBagFruits(kind), 0);
    step(0.3);
    EXPECT_TRUE(inputOn());
    EXPECT_FALSE(fruit->isVisible());
    EXPECT_EQ(fruit->position(), kOffScreen);
    EXPECT_EQ(visibleBagFruits(kind), 1);
    EXPECT_TRUE(view().bagFruits(kind).front()->isVisible());
    EXPECT_EQ(view().collectedCount(), 1);
    EXPECT_EQ(view().sparkle()->position(), kBagHome);
    EXPECT_EQ(sfx("particles_sparkle_small 2.mp3").size(), 1u);
}

// Follows one bag from its last fruit to the next round. Counted from the frame after the landing,
// the stops are at 0.2 s (tied), 0.7 s (in the cart, child gone), 3.3 s (cart out) and 3.8 s (next
// round), give or take a frame.
TEST_F(FindTapRoundTest, AFullBagIsTiedDroppedIntoTheCartAndWheeledOut) {
    open();
    stepToSinceSetUp(1.5);
    const int kind = view().askedKind();
    const int child = view().kidIndex();
    clearEvents();
    tapAllWaiting();  // one frame after the last landing
    EXPECT_EQ(view().dotCounter(), 1);
    // One of three praises may be spoken; the test accepts any of them but insists on a single
    // one.
    EXPECT_EQ(eventsWhere([](const auto& e) {
                  const std::string f = e.value("file", "");
                  return f == "Welldone.mp3" || f == "Grate.mp3" || f == "Good Job.mp3";
              }).size(),
              1u);
    eng::Sprite* b = view().bag(kind);
    EXPECT_EQ(b->file(), "W4_FNTPolythine1.png");
    step(0.2);
    EXPECT_EQ(b->file(), "W4_FNTPolythine2.png");
    EXPECT_EQ(b->localZOrder(), 16);  // between the cart's two pictures
    EXPECT_EQ(view().bubble()->scaleX(), 0);
    step(0.5 + kFrame);
    EXPECT_EQ(b->position(), eng::Vec2(225, 100));
    EXPECT_EQ(view().kid(child)->position(), eng::Vec2(1865, 373));
    EXPECT_EQ(view().shopFront()->position(), kShopHome);
    step(0.1 + 2.5);
    // The bag travels 1625 - 225 = 1400, the same as the cart from 275 to 1675, so it keeps its
    // place inside while they leave.
    EXPECT_EQ(b->position(), eng::Vec2(1625, 100));
    EXPECT_EQ(view().shopFront()->position(), eng::Vec2(1675, 0));
    EXPECT_EQ(view().shopBack()->position(), eng::Vec2(1675, 0));
    EXPECT_EQ(view().roundIndex(), 0);
    step(0.5);
    ASSERT_EQ(view().roundIndex(), 1);
    EXPECT_FALSE(b->isVisible());
    EXPECT_TRUE(view().bag(view().askedKind())->isVisible());
    EXPECT_EQ(view().shopFront()->position().y, 0);
    EXPECT_LT(view().shopFront()->x(), 0);  // rolling in again
}

TEST_F(FindTapRoundTest, WrongTapsShakeTheFruitAndSayOhOhOnceInSevenTenths) {
    open();
    eng::Sprite* other = otherKindFruit();
    ASSERT_NE(other, nullptr);
    const eng::Vec2 home = other->position();
    // Lets Start's half second: nothing at all.
    tap(other);
    EXPECT_TRUE(sfx("Oh_Oh.mp3").empty());
    EXPECT_EQ(other->anchorPoint(), eng::Vec2(0.5f, 0));
    stepToSinceSetUp(kIntro + kFrame);
    clearEvents();
    // Taken before the tap: moving the anchor from foot to middle would shift the picture by half
    // its height unless the position is corrected with it, and comparing boxes shows that.
    const eng::Rect drawn = other->worldBox();
    tap(other);
    EXPECT_EQ(sfx("Oh_Oh.mp3").size(), 1u);
    EXPECT_EQ(other->anchorPoint(), eng::Vec2(0.5f, 0.5f));  // spinning about its middle,
    EXPECT_NEAR(other->worldBox().minX(), drawn.minX(), 0.01);  // where it stands
    EXPECT_NEAR(other->worldBox().minY(), drawn.minY(), 0.01);
    // Unlike a right tap, a wrong one leaves input on; the pause that follows holds back other
    // wrong taps by itself.
    EXPECT_TRUE(inputOn());
    EXPECT_EQ(other->opacity(), kOtherKind);
    EXPECT_EQ(view().collectedCount(), 0);
    EXPECT_TRUE(view().hintLayer()->hand(0)->isVisible());  // a wrong tap keeps the hint
    // Within 0.7 s no other wrong tap reacts.
    step(0.65);
    EXPECT_EQ(other->position(), home);
    tap(other);
    EXPECT_EQ(sfx("Oh_Oh.mp3").size(), 1u);
    EXPECT_EQ(other->anchorPoint(), eng::Vec2(0.5f, 0));
    // 0.65 + 0.05 s and a frame after the first wrong tap. The ignored tap in between must not
    // restart the pause, or this third one would stay silent.
    step(0.05 + kFrame);
    tap(other);
    EXPECT_EQ(sfx("Oh_Oh.mp3").size(), 2u);
    EXPECT_EQ(sfx("button.mp3").size(), 0u);
}

TEST_F(FindTapRoundTest, TapsOnEmptyShelvesAndOnCollectedFruitsDoNothing) {
    open();
    stepToSinceSetUp(1.5);
    eng::Sprite* first = waiting().front();
    // Remembered before the tap, because the collected fruit is moved off the screen and its box
    // goes with it.
    const eng::Vec2 where = centre(first->worldBox());
    tap(first);
    // Input is locked during the jump. Tapping before the landing would prove nothing about empty
    // places, as no tap is answered then.
    step(kLanding + kFrame);
    ASSERT_EQ(view().collectedCount(), 1);
    clearEvents();
    tapAt(where);      // the place the fruit left
    tapAt({512, 30});  // the floor
    tapAt({40, 600});  // the wall under the level button
    step(kWrongPause);
    // The message after << is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(eventsOfType("sfx").empty()) << eventsOfType("sfx").front();
    EXPECT_EQ(view().collectedCount(), 1);
    EXPECT_EQ(first->opacity(), kCollected);
}

TEST_F(FindTapRoundTest, TheHintTapsOverAWaitingFruitInTheFirstRoundOnly) {
    open();
    const eng::Sprite* hand = view().hintLayer()->hand(0);
    stepToSinceSetUp(kIntro - kFrame);
    EXPECT_FALSE(hand->isVisible());
    EXPECT_TRUE(sfx("Lets Start.mp3").empty());
    // One frame before and one frame after the intro's end pin down the moment at which voice and
    // hand appear.
    stepToSinceSetUp(kIntro + kFrame);
    EXPECT_EQ(sfx("Lets Start.mp3").size(), 1u);
    ASSERT_TRUE(hand->isVisible());
    const eng::Vec2 first = shelfFruit(view().askedKind(), 0)->position();
    EXPECT_EQ(hand->position(), eng::Vec2(first.x, first.y + 50));
    tap(waiting().front());
    EXPECT_FALSE(hand->isVisible());
    solveRound();
    for (int round = 1; round < 6; ++round) {
        step(1.5);
        EXPECT_FALSE(hand->isVisible()) << round;
        solveRound();
    }
}

// A child quicker than the intro: the hint must not point at a fruit that
// has already gone (nor tap on in mid-air for the rest of the game).
TEST_F(FindTapRoundTest, ARightTapBeforeTheHintSendsItToAFruitStillWaiting) {
    // Two cases are needed: a kind with one fruit, which leaves the hint nothing to show, and a
    // kind with more, which makes it point at the next. Launches are tried until both have come
    // up.
    bool single = false, several = false;
    for (const Launch& how : launchesOverTime(40)) {
        if (single && several) break;
        open(how);
        const int asked = view().askedKind();
        if ((kCounts[asked] == 1 && single) || (kCounts[asked] > 1 && several)) continue;
        SCOPED_TRACE(testing::Message() << "kind of " << kCounts[asked]);
        (kCounts[asked] == 1 ? single : several) = true;
        const eng::Sprite* hand = view().hintLayer()->hand(0);
        // A right tap already counts during the intro, whereas a wrong one is ignored until it
        // ends.
        tap(shelfFruit(asked, 0));
        stepToSinceSetUp(kIntro + kFrame);
        if (kCounts[asked] == 1) {
            EXPECT_FALSE(hand->isVisible());
            // Long enough for the following round to begin, so a hand that turned up late would be
            // caught.
            step(10);
            EXPECT_FALSE(hand->isVisible());
            continue;
        }
        ASSERT_TRUE(hand->isVisible());
        const eng::Vec2 next = shelfFruit(asked, 1)->position();
        EXPECT_EQ(hand->position(), eng::Vec2(next.x, next.y + 50));
        step(kLanding);
        tap(shelfFruit(asked, 1));
        EXPECT_FALSE(hand->isVisible());
    }
    // Without these two checks the test would pass even if no launch had produced one of the
    // cases.
    EXPECT_TRUE(single);
    EXPECT_TRUE(several);
}

// Whatever a fruit's kind, the middle of its picture on the screen is where
// it answers, and only it answers there.
TEST_F(FindTapRoundTest, EveryShelfFruitAnswersWhereItIsDrawn) {
    for (const gametest::ScreenCase& screen : gametest::kScreens) {
        SCOPED_TRACE(screen.surface.width);
        Launch how;
        how.surface = screen.surface;
        open(how);
        stepToSinceSetUp(1.5);
        int rights = 0;
        for (int kind = 0; kind < 6; ++kind) {
            for (eng::Sprite* fruit : view().shelfFruits(kind)) {
                step(kWrongPause + kFrame);  // the pause after a wrong tap is over
                clearEvents();
                // Read from the fruit just before each tap instead of once per screen: when the
                // asked kind runs out midway, the next round can begin and another kind become the
                // right one.
                const bool asked = fruit->opacity() == kAsked;
                tap(fruit);
                // One answer, the fruit's own: a jump to the bag or a spin.
                EXPECT_EQ(sfx("button.mp3").size(), asked ? 1u : 0u);
                EXPECT_EQ(sfx("Oh_Oh.mp3").size(), asked ? 0u : 1u);
                EXPECT_EQ(fruit->opacity(), asked ? kCollected : kOtherKind);
                EXPECT_EQ(fruit->anchorPoint(), asked ? eng::Vec2(0.5f, 0) : eng::Vec2(0.5f, 0.5f));
                for (int k = 0; k < 6; ++k)
                    for (const eng::Sprite* rest : view().shelfFruits(k))
                        if (rest != fruit) {
                            // Fruits shaken earlier must be standing on their foot again by now,
                            // so a middle anchor here would mean that the tap had reached a
                            // neighbour.
                            EXPECT_EQ(rest->anchorPoint(), eng::Vec2(0.5f, 0));
                        }
                rights += asked ? 1 : 0;
            }
        }
        EXPECT_GE(rights, 1);
    }
}

}  // namespace
}  // namespace findtaptest
