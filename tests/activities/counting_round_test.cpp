// The counting rounds: kinds and numbers drawn from the clock, the fifteen
// groups on their trays, one matching tray a round, the shuffled shelves,
// the scene around them and the child who comes for each number.
#include <cmath>
#include <set>

#include "tests/activities/counting_fixture.h"
#include "tests/support/ThroughChooser.h"

#include "kit/HintHelper.h"

namespace countingtest {
namespace {

using CountingRoundTest = CountingFixture;

// Group g sits on tray g % 3 and belongs to number g / 3 + 1. Group 7, for example, is on tray 1
// for number 3 and holds 3 fruits, which makes it that round's match.
constexpr int kGroupCounts[15] = {1, 2, 4, 5, 1, 2, 2, 3, 5, 5, 4, 3, 4, 2, 5};

// A fruit's expected place in its tray's own space. kSpots is indexed by group size, hence the
// empty entry 0, and then by the fruit's order within the group.
struct Spot {
    float x, y;
    int z;
};
// Fruit places inside a tray by group size; z 2 is the front row.
const std::vector<Spot> kSpots[6] = {
    {},
    {{30, 0, 1}},
    {{5, 0, 1}, {55, 0, 1}},
    {{0, 0, 1}, {30, 0, 1}, {60, 0, 1}},
    {{-10, 20, 1}, {15, 0, 2}, {45, 20, 1}, {70, 0, 2}},
    {{-30, 0, 2}, {0, 20, 1}, {30, 0, 2}, {60, 20, 1}, {90, 0, 2}},
};

// What the trays show when a number is asked. Just one entry of fruits equals number, and correct
// is its index: for 4 the trays hold 5, 4 and 3, so tray 1 is right. The rows repeat kGroupCounts
// three at a time, so the two tables must change together.
struct RoundRow {
    int number;
    int fruits[3];  // on trays 0, 1, 2
    int correct;
};
constexpr RoundRow kRounds[] = {
    {1, {1, 2, 4}, 0}, {2, {5, 1, 2}, 2}, {3, {2, 3, 5}, 1}, {4, {5, 4, 3}, 1}, {5, {4, 2, 5}, 2},
};
// Rows stand in number order, so n must be 1 to 5.
const RoundRow& rowFor(int n) { return kRounds[n - 1]; }

// Indexed by shelf slot, not by tray: tray j stands at the entry its traySlot(j) names.
constexpr eng::Vec2 kHomes[3] = {{742, 570.5f}, {742, 390}, {742, 186.5f}};

// Kinds 1 to 9 and 11 are drawn at 0.6, so kind 10 and kinds 12 to 26 get 0.4.
float expectedScale(int kind) { return kind <= 9 || kind == 11 ? 0.6f : 0.4f; }

TEST_F(CountingRoundTest, KindsAndNumbersAreTwoDrawsFromTheClock) {
    std::set<std::vector<int>> orders;
    for (const Launch& how : launchesOverTime(30)) {
        SCOPED_TRACE(how.clock);
        ASSERT_NE(open(how), nullptr);
        // Only whole seconds reach the seed, so two launches within the same second would expect
        // the same draws.
        const long seed = static_cast<long>(std::floor(setUpClock()));
        std::vector<int> kinds;
        for (int g = 0; g < 15; ++g) kinds.push_back(view().groupFruitId(g));
        // The reference draw counts from 0 while kinds count from 1, hence the shift below. The
        // same goes for the numbers further down.
        std::vector<int> expectedKinds = referenceDraw(seed, 26, 15);
        for (int& k : expectedKinds) ++k;
        EXPECT_EQ(kinds, expectedKinds);
        EXPECT_EQ(std::set<int>(kinds.begin(), kinds.end()).size(), 15u);
        for (int k : kinds) EXPECT_TRUE(k >= 1 && k <= 26) << k;

        // Reseeded with the same second before the numbers are drawn.
        std::vector<int> order;
        for (int r = 0; r < 5; ++r) order.push_back(view().targetOrder(r));
        std::vector<int> expectedOrder = referenceDraw(seed, 5, 5);
        for (int& n : expectedOrder) ++n;
        EXPECT_EQ(order, expectedOrder);
        EXPECT_EQ(std::set<int>(order.begin(), order.end()), (std::set<int>{1, 2, 3, 4, 5}));
        orders.insert(order);
    }
    // Five numbers have 120 orders, so 30 launches may repeat a few; more than 15 different ones
    // rules out a fixed order without demanding that every launch differ.
    EXPECT_GT(orders.size(), 15u);  // the clock, not a fixed table, decides
}

// Checks every group in the opening round, including the twelve that are hidden, since all fifteen
// are already on their trays at set-up.
TEST_F(CountingRoundTest, FifteenGroupsOfDifferentKindsStandInTheirArrangements) {
    std::set<float> scalesSeen;
    for (const Launch& how : launchesOverTime(5)) {
        SCOPED_TRACE(how.clock);
        open(how);
        const int firstNumber = view().targetOrder(0);
        std::set<std::string> pictures;
        for (int g = 0; g < 15; ++g) {
            SCOPED_TRACE(g);
            const int kind = view().groupFruitId(g);
            const auto& fruits = view().groupFruits(g);
            ASSERT_EQ(static_cast<int>(fruits.size()), kGroupCounts[g]);
            // Three neighbouring groups serve one number: if 3 is asked first, groups 6, 7 and 8
            // are visible and the rest are not.
            const bool shown = g / 3 == firstNumber - 1;
            for (std::size_t f = 0; f < fruits.size(); ++f) {
                const eng::Sprite* fruit = fruits[f];
                const Spot& spot = kSpots[fruits.size()][f];
                EXPECT_EQ(fruit->parent(), view().tray(g % 3));
                EXPECT_EQ(fruit->file(), "Fruit_" + std::to_string(kind) + "_1.png");
                EXPECT_EQ(fruit->position(), eng::Vec2(spot.x, spot.y));
                EXPECT_EQ(fruit->localZOrder(), spot.z);
                EXPECT_EQ(fruit->anchorPoint(), eng::Vec2(0.5f, 0));
                EXPECT_EQ(fruit->scaleX(), expectedScale(kind));
                EXPECT_EQ(fruit->scaleY(), expectedScale(kind));
                EXPECT_EQ(fruit->isVisible(), shown);
                scalesSeen.insert(fruit->scaleX());
            }
            pictures.insert(fruits.front()->file());
        }
        EXPECT_EQ(pictures.size(), 15u);
        // Tray j carries groups j, j + 3, ... j + 12 and nothing else.
        for (int j = 0; j < 3; ++j) {
            // children() includes hidden fruits, so the whole game's load is counted: 1 + 5 + 2 +
            // 5 + 4 = 17 on tray 0, 12 on tray 1 and 19 on tray 2.
            std::size_t fruits = 0;
            for (int g = j; g < 15; g += 3) fruits += static_cast<std::size_t>(kGroupCounts[g]);
            EXPECT_EQ(view().tray(j)->children().size(), fruits) << j;
        }
    }
    // Over the five launches both sizes must turn up, otherwise one branch of expectedScale would
    // have gone unchecked.
    EXPECT_EQ(scalesSeen, (std::set<float>{0.4f, 0.6f}));
}

// Plays all five rounds with the right tray. Each pass relies on solveRound ending just after the
// next round's set-up, so that roundIndex has already moved on at the top of the loop.
TEST_F(CountingRoundTest, EachNumberIsAskedOnceWithExactlyOneMatchingTray) {
    for (const Launch& how : launchesOverTime(4)) {
        SCOPED_TRACE(how.clock);
        open(how);
        std::set<int> asked;
        for (int round = 0; round < 5; ++round) {
            SCOPED_TRACE(round);
            ASSERT_EQ(view().roundIndex(), round);
            stepTo(now() + kRoundReady);
            const int n = view().askedNumber();
            asked.insert(n);
            for (int k = 1; k <= 5; ++k) EXPECT_EQ(view().numberSprite(k)->opacity(), k == n ? 255 : 0);

            // Counted from the visible fruits rather than taken from correctTray, so a second tray
            // with the same count would be caught.
            int matching = 0;
            for (int j = 0; j < 3; ++j) {
                const int fruits = visibleChildren(view().tray(j));
                EXPECT_EQ(fruits, rowFor(n).fruits[j]) << "tray " << j;
                if (fruits == n) {
                    ++matching;
                    EXPECT_EQ(view().correctTray(), j);
                }
            }
            EXPECT_EQ(matching, 1);
            EXPECT_EQ(view().correctTray(), rowFor(n).correct);
            solveRound();
        }
        EXPECT_EQ(asked, (std::set<int>{1, 2, 3, 4, 5}));
    }
}

TEST_F(CountingRoundTest, TraysTakeTheShelvesInAClockSeededShuffleEveryRound) {
    std::set<std::vector<int>> layouts;
    for (const Launch& how : launchesOverTime(8)) {
        SCOPED_TRACE(how.clock);
        open(how);
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round);
            // Round 1 was laid out at set-up; round 2 when the first child left.
            const double laidOut = round == 0 ? setUpClock() : eng::now() - kFrame;
            // Slots count from 0, so this draw is compared unshifted: an expected {2, 0, 1} puts
            // tray 0 on the last shelf, tray 1 on the first and tray 2 on the middle one.
            const std::vector<int> expected =
                referenceDraw(static_cast<long>(std::floor(laidOut)), 3, 3);
            std::vector<int> slots;
            for (int j = 0; j < 3; ++j) {
                slots.push_back(view().traySlot(j));
                EXPECT_EQ(view().tray(j)->position(), kHomes[view().traySlot(j)]);
                EXPECT_EQ(view().tray(j)->scale(), 1.0f);
                // The trays are laid out unseen, ahead of the door opening.
                EXPECT_EQ(view().tray(j)->opacity(), 0);
                EXPECT_EQ(view().tray(j)->localZOrder(), 3);
            }
            EXPECT_EQ(slots, expected);
            layouts.insert(slots);
            // Only the first round is played; the second is needed just for its layout. The drag
            // has to wait for the round to be ready, and stopping on the very frame the index
            // changes is what lets the expected seed be worked out from the current time.
            if (round == 0) {
                stepTo(now() + kRoundReady);
                dragTrayToMouth(view().correctTray());
                // Step to the frame the next round is laid out on.
                ASSERT_GT(firstTimeWhen([&] { return view().roundIndex() == 1; },
                                        sinceSetUp() + kRoundTurnover + 1),
                          0);
            }
        }
    }
    // Three trays have six possible layouts, and 8 launches of 2 rounds give 16 samples, so asking
    // for three leaves room for repeats.
    EXPECT_GE(layouts.size(), 3u);
}

// Expected state of one scene picture right after launch. A negative scaleX mirrors the picture,
// as with the bubble.
struct Placed {
    const char* file;
    eng::Vec2 at;
    float scaleX, scaleY;
    int z, opacity;
};
// The fridge closed and the bubble empty, as the first child walks in.
constexpr Placed kScene[] = {
    {"W4_CONBg.png", {512, 384}, 1, 1, 3, 255},
    {"W4_CONFridge2.png", {512, 384}, 1, 1, 3, 0},
    {"W4_CONFridge1.png", {512, 384}, 1, 1, 4, 255},
    {"W4_ThinkingBubble.png", {280, 570.13f}, -1.3f, 1.3f, 3, 0},
};
// Each plate lies 10 units below the tray home in the same row of kHomes, such as 560.5 under
// 570.5.
constexpr eng::Vec2 kPlates[] = {{742, 560.5f}, {742, 380}, {742, 176.5f}};

TEST_F(CountingRoundTest, TheKitchenStandsInPlaceWithTheFridgeClosed) {
    open();
    for (const Placed& p : kScene) {
        SCOPED_TRACE(p.file);
        const auto all = findAllByFile(p.file);
        // A single match makes front() unambiguous and also catches a picture added twice.
        ASSERT_EQ(all.size(), 1u);
        const eng::Node* n = all.front();
        EXPECT_EQ(n->parent(), &view());
        EXPECT_EQ(n->position(), p.at);
        EXPECT_EQ(n->scaleX(), p.scaleX);
        EXPECT_EQ(n->scaleY(), p.scaleY);
        EXPECT_EQ(n->localZOrder(), p.z);
        EXPECT_EQ(n->opacity(), p.opacity);
    }
    // The plates are compared by index, so they must come out of the search in top-to-bottom
    // order.
    const auto plates = findAllByFile("W4_CONPlate.png");
    ASSERT_EQ(plates.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(plates[static_cast<std::size_t>(k)]->position(), kPlates[k]);
        EXPECT_EQ(plates[static_cast<std::size_t>(k)]->localZOrder(), 3);
    }
    // Nothing held, and the first release sends a tray home unless it is eaten.
    EXPECT_EQ(view().selectedTray(), 0);
    EXPECT_TRUE(view().returnOnRelease());
    // The target at the child's mouth hides behind the background.
    const eng::Sprite* zone = view().dropZone();
    EXPECT_EQ(zone->file(), "Setting_LevelButton.png");
    EXPECT_EQ(zone->position(), eng::Vec2(128.6f, 257.02f));
    EXPECT_EQ(zone->scaleX(), 1.3f);
    EXPECT_EQ(zone->scaleY(), 0.5f);
    EXPECT_EQ(zone->localZOrder(), -30);
    // All five digits share one spot in the bubble, and opacity alone decides which one is seen.
    for (int k = 1; k <= 5; ++k) {
        const eng::Sprite* digit = view().numberSprite(k);
        EXPECT_EQ(digit->file(), "W4_CONNumber" + std::to_string(k) + ".png");
        EXPECT_EQ(digit->position(), eng::Vec2(305, 570.13f));
        EXPECT_EQ(digit->localZOrder(), 4);
    }
    // "Lets Start.mp3" half a second in, and no hint hand from the intro.
    stepToSinceSetUp(0.5 - kFrame);
    EXPECT_TRUE(sfx("Lets Start.mp3").empty());
    stepToSinceSetUp(0.5 + kFrame);
    EXPECT_EQ(sfx("Lets Start.mp3").size(), 1u);
}

// Each timed change is checked one frame before and one frame after its moment, so a shift of more
// than a frame either way fails.
TEST_F(CountingRoundTest, AChildWalksInThinkingOfTheNumberAndTheDoorOpensASecondLater) {
    std::set<int> children;
    for (const Launch& how : launchesOverTime(10)) {
        SCOPED_TRACE(how.clock);
        open(how);
        const int k = view().kidPicture();
        ASSERT_TRUE(k >= 1 && k <= 5) << k;
        children.insert(k);
        for (int other = 1; other <= 5; ++other) {
            const eng::Sprite* child = view().kid(other);
            EXPECT_EQ(child->file(), "W4_CONKid" + std::to_string(other) + "_1.png");
            EXPECT_EQ(child->anchorPoint(), eng::Vec2(0.5f, 0));
            EXPECT_EQ(child->localZOrder(), 3);
            // The four children not chosen wait off screen at x = -899, 1000 units left of where
            // the chosen one ends up standing.
            if (other != k) {
                EXPECT_EQ(child->position(), eng::Vec2(-899, -146));
            }
        }
        EXPECT_LT(view().kid(k)->position().x, 0);  // on the way in
        const int n = view().askedNumber();

        stepToSinceSetUp(0.5 - kFrame);
        EXPECT_EQ(view().bubble()->opacity(), 0);
        stepToSinceSetUp(0.5 + kFrame);
        EXPECT_EQ(view().kid(k)->position(), eng::Vec2(101, -146));
        EXPECT_EQ(view().bubble()->opacity(), 255);
        EXPECT_EQ(view().numberSprite(n)->opacity(), 255);
        EXPECT_EQ(view().closedFridge()->opacity(), 255);

        // The child's 0.5 s walk plus the 1 s wait. The two fridge pictures swap opacity here, so
        // neither check alone would show that the door changed.
        stepToSinceSetUp(1.5 - kFrame);
        EXPECT_EQ(view().openFridge()->opacity(), 0);
        stepToSinceSetUp(1.5 + kFrame);
        EXPECT_EQ(view().openFridge()->opacity(), 255);
        EXPECT_EQ(view().closedFridge()->opacity(), 0);
    }
    EXPECT_GE(children.size(), 3u);
}

TEST_F(CountingRoundTest, EveryChildBreathesAndBlinksAtItsOwnPace) {
    std::set<long> pacesSeen;  // in tenths of a second
    for (const Launch& how : launchesOverTime(3)) {
        SCOPED_TRACE(how.clock);
        open(how);
        // Remembers the previous frame's state, so that only the change from hidden to shown is
        // recorded. It starts from the current visibility, so eyes already closed at the outset
        // add no false blink.
        struct Watch {
            const eng::Node* eyes;
            bool shown;
            std::vector<double> shows;  // when the closed eyes appeared
        };
        std::vector<Watch> watches;
        for (int k = 1; k <= 5; ++k) {
            ASSERT_EQ(view().kid(k)->children().size(), 1u);
            const eng::Node* eyes = view().kid(k)->children().front();
            EXPECT_EQ(eyes->file(), "W4_CONKid" + std::to_string(k) + "_3.png");
            const eng::Size size = view().kid(k)->contentSize();
            EXPECT_EQ(eyes->position(), eng::Vec2(size.width / 2, size.height / 2));
            watches.push_back({eyes, eyes->isVisible(), {}});
        }
        float tallest = 1;
        // Ten seconds is enough for three blinks even at the slow pace: open 3 s and closed 0.2 s
        // puts them at about 3.0, 6.2 and 9.4 s.
        while (sinceSetUp() < 10) {
            step(kFrame);
            for (Watch& w : watches) {
                if (w.eyes->isVisible() && !w.shown) w.shows.push_back(sinceSetUp());
                w.shown = w.eyes->isVisible();
            }
            for (int k = 1; k <= 5; ++k) {
                // Breathing stretches the height alone, so the width must hold at 1 in every
                // frame.
                EXPECT_EQ(view().kid(k)->scaleX(), 1.0f);
                tallest = std::max(tallest, view().kid(k)->scaleY());
            }
        }
        EXPECT_NEAR(tallest, 1.01f, 1e-4);
        for (const Watch& w : watches) {
            ASSERT_GE(w.shows.size(), 3u);
            // Open for 2 or 3 s, then closed for 0.2 s.
            const double period = w.shows[1] - w.shows[0];
            // Rounding to tenths absorbs the frame-sized error of sampling: 2 + 0.2 s gives 22 and
            // 3 + 0.2 s gives 32. The exact period is then held to two frames, one for each of its
            // ends.
            const long tenths = std::lround(period * 10);
            EXPECT_TRUE(tenths == 22 || tenths == 32) << period;
            EXPECT_NEAR(period, tenths / 10.0, 2 * kFrame);
            pacesSeen.insert(tenths);
            // Starts at 2 because the gap between the first two blinks is the period being
            // compared against.
            for (std::size_t i = 2; i < w.shows.size(); ++i)
                EXPECT_NEAR(w.shows[i] - w.shows[i - 1], period, 2 * kFrame);
        }
    }
    // Both paces must appear among the fifteen children watched, so a single shared pace fails.
    EXPECT_EQ(pacesSeen, (std::set<long>{22, 32}));
}

// No tray is dropped, so the first round stays up throughout and the groups watched are the same
// three from start to end.
TEST_F(CountingRoundTest, ShownFruitsHopNowAndThenAndComeBackToTheirPlaces) {
    open();
    const int n = view().askedNumber();
    // A set, because a hop spans many frames and each fruit should count once.
    std::set<const eng::Node*> hopped;
    while (sinceSetUp() < 40) {
        step(kFrame);
        for (int j = 0; j < 3; ++j)
            for (const eng::Sprite* fruit : view().groupFruits(3 * (n - 1) + j))
                if (fruit->isBusy()) hopped.insert(fruit);  // a body runs nothing but hops
    }
    step(3);  // every hop is over
    int shown = 0;
    for (int j = 0; j < 3; ++j) {
        const int g = 3 * (n - 1) + j;
        const auto& fruits = view().groupFruits(g);
        for (std::size_t f = 0; f < fruits.size(); ++f) {
            ++shown;
            const Spot& spot = kSpots[fruits.size()][f];
            EXPECT_TRUE(hopped.count(fruits[f])) << "group " << g << " fruit " << f;
            // A fruit may have started another hop during the wait, and it has no fixed place in
            // mid-air, so only resting fruits are compared with their spots.
            if (!fruits[f]->isBusy()) {
                EXPECT_EQ(fruits[f]->position(), eng::Vec2(spot.x, spot.y));
            }
        }
    }
    // Guards against the loop checking too few fruits: for number 1 the total is 1 + 2 + 4 = 7.
    EXPECT_EQ(shown, rowFor(n).fruits[0] + rowFor(n).fruits[1] + rowFor(n).fruits[2]);
}

TEST_F(CountingRoundTest, DotsAndSqueezeOnNarrowAndWideScreens) {
    for (const gametest::ScreenCase& c : gametest::kScreens) {
        SCOPED_TRACE(c.surface.width);
        Launch how;
        how.surface = c.surface;
        open(how);
        EXPECT_EQ(view().className(), "W4_CountingView");
        EXPECT_FLOAT_EQ(view().scaleX(), c.layerScaleX);
        EXPECT_FLOAT_EQ(view().scaleY(), 1.0f);
        ASSERT_EQ(view().dotTotal(), 5);
        for (int k = 0; k < 5; ++k) {
            // Dots run leftwards from the right edge, 40 units apart: with no shift, dot 0 is at x
            // = 975 and dot 4 at 815. These are positions before the layer's squeeze, which moves
            // a point towards x = 512; a scale of 0.75, say, would put an unshifted dot 0 at 512 +
            // 463 * 0.75 = 859.25.
            const eng::Vec2 at{c.dotShift + 975 - 40.0f * k, 729};
            EXPECT_EQ(view().emptyDot(k)->position(), at);
            EXPECT_EQ(view().filledDot(k)->position(), at);
            EXPECT_EQ(view().emptyDot(k)->file(), "star_1.png");
            // An unearned dot is present but scaled to nothing; it reaches scale 1 once its round
            // is won.
            EXPECT_EQ(view().filledDot(k)->scale(), 0);
            EXPECT_EQ(view().emptyDot(k)->localZOrder(), 1000);
        }
        // The squeeze is about the screen centre, dots included.
        EXPECT_NEAR(view().emptyDot(0)->worldBox().midX(),
                    512 + (975 + c.dotShift - 512) * c.layerScaleX, 0.01f);
    }
}

}  // namespace
}  // namespace countingtest
