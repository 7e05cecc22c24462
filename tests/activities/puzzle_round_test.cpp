// The puzzle rounds: the order of the nine puzzles drawn from the clock, the
// scene on narrow and wide screens, the three puzzles each round lays out,
// the fruits' idle hops and the hint hand.
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "tests/activities/puzzle_fixture.h"

#include "engine/Particles.h"
#include "kit/HintHelper.h"
#include "tests/support/ThroughChooser.h"

namespace puzzletest {
namespace {

using PuzzleRoundTest = PuzzleFixture;

// Several launches are needed because one matching order could come from a fixed table. Each
// launch is checked against its own clock, and the orders are gathered to compare across launches.
TEST_F(PuzzleRoundTest, TheOrderIsAClockSeededShuffleOfAllNine) {
    std::set<std::vector<int>> orders;
    for (const Launch& how : launchesOverTime(30)) {
        SCOPED_TRACE(how.clock);
        ASSERT_NE(open(how), nullptr);
        std::vector<int> order;
        for (int i = 0; i < 9; ++i) order.push_back(view().puzzleOrder(i));
        // The clock is floored before it seeds the reference draw, so set-up at 12.2 and at 12.9
        // would expect the same order.
        std::vector<int> expected = gametest::referenceDraw(static_cast<long>(std::floor(setUpClock())), 9, 9);
        // The draw counts from 0 and the puzzles from 1: a drawn 0 is puzzle 1 and a drawn 8 is
        // puzzle 9.
        for (int& p : expected) ++p;
        EXPECT_EQ(order, expected);
        // As a set, nine entries with a repeat among them would shrink below nine members and fail
        // here.
        EXPECT_EQ(std::set<int>(order.begin(), order.end()), (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
        orders.insert(order);
    }
    EXPECT_GT(orders.size(), 20u);  // the clock, not a fixed table, decides
}

// Everything here is read right after the launch, before any tap or step, so these are the
// starting values that the later rounds and taps build on.
TEST_F(PuzzleRoundTest, TheSceneOnNarrowAndWideScreens) {
    for (const gametest::ScreenCase& c : gametest::kScreens) {
        SCOPED_TRACE(c.surface.width);
        Launch how;
        how.surface = c.surface;
        open(how);
        EXPECT_EQ(view().className(), "W4_PuzzleView");
        EXPECT_FLOAT_EQ(view().scaleX(), c.layerScaleX);
        EXPECT_EQ(view().background()->file(), "W4_PZBg.png");
        EXPECT_EQ(view().background()->position(), eng::Vec2(512, 384));
        ASSERT_EQ(view().dotTotal(), 3);
        for (int k = 0; k < 3; ++k) {
            // The dots run from right to left, 40 apart: before the screen's shift they stand at x
            // 975, 935 and 895.
            EXPECT_EQ(view().emptyDot(k)->position(), eng::Vec2(c.dotShift + 975 - 40.0f * k, 729));
            // A filled dot waits at scale 0, not hidden by its visibility, so growing the scale is
            // enough to show it.
            EXPECT_EQ(view().filledDot(k)->scale(), 0);
        }
        for (int dish = 0; dish < 3; ++dish) {
            SCOPED_TRACE(dish);
            EXPECT_EQ(view().dish(dish)->file(), "W4_PZDish.png");
            EXPECT_EQ(view().dish(dish)->position(), dishRow(dish).centre);
            EXPECT_EQ(view().dish(dish)->localZOrder(), 1);
            for (Half half : {kUpper, kLower}) {
                const eng::Sprite* zone = view().zone(half, dish);
                EXPECT_EQ(zone->file(), "Setting_LevelButton.png");
                EXPECT_EQ(zone->position(), zoneCentre(half, dish));
                // Half a card each: 250 x 142, meeting at the card's cut.
                EXPECT_EQ(zone->scaleX(), 2.5f);
                EXPECT_EQ(zone->scaleY(), 1.42f);
                // Felt under the background, never seen.
                EXPECT_LT(zone->localZOrder(), view().background()->localZOrder());
            }
        }
        // All nine puzzles exist from the start, not just the three on the dishes. Later rounds
        // only move and show them.
        for (int p = 1; p <= 9; ++p) {
            SCOPED_TRACE(p);
            const eng::Sprite* fruit = view().fruit(p);
            EXPECT_EQ(fruit->parent(), &view());
            EXPECT_EQ(fruit->file(), "Fruit_" + std::to_string(row(p).fruitId) + "_1.png");
            EXPECT_EQ(fruit->scaleX(), row(p).fruitScale);
            EXPECT_EQ(fruit->scaleY(), row(p).fruitScale);
            EXPECT_EQ(fruit->anchorPoint(), eng::Vec2(0.5f, 0.5f));
            EXPECT_EQ(fruit->localZOrder(), 4);
            EXPECT_FALSE(fruit->isVisible());

            const eng::Sprite* card = view().picture(p);
            EXPECT_EQ(card->file(), "W4_PZPuzzle" + std::to_string(p) + ".png");
            EXPECT_EQ(card->localZOrder(), 1);
            // The overlays are children of the card, so their positions count from the card's own
            // corner. Half the card's size is therefore its middle, wherever the card itself
            // stands.
            const eng::Vec2 middle{card->contentSize().width / 2, card->contentSize().height / 2};
            for (Half half : {kUpper, kLower}) {
                const eng::Sprite* overlay = view().overlay(half, p);
                EXPECT_EQ(overlay->parent(), card);
                EXPECT_EQ(overlay->file(), candidateFile(half, p, 1));
                EXPECT_EQ(overlay->position(), middle);
            }
        }
        EXPECT_EQ(view().sparkle()->file(), "W4_ToolApplyParticle.plist");
        EXPECT_FALSE(view().sparkle()->isActive());
        for (const eng::Sprite* timer : {view().busyMarker(), view().voiceTimer()}) {
            EXPECT_NE(timer, nullptr);
            EXPECT_EQ(timer->position(), kOffScreen);
            EXPECT_FALSE(timer->isVisible());
        }
        // The loop above would also pass if both names led to one sprite, so their being two is
        // checked on its own.
        EXPECT_NE(view().busyMarker(), view().voiceTimer());
    }
}

// A round can only be looked at once the one before it is solved, so the checks and the solving
// take turns. The cards and zones are compared before the round's first tap.
TEST_F(PuzzleRoundTest, EachRoundLaysOutTheNextThreeOfTheOrderAndEveryPuzzleComesOnce) {
    for (const Launch& how : launchesOverTime(4)) {
        SCOPED_TRACE(how.clock);
        open(how);
        // A multiset keeps repeats, so a puzzle laid out twice shows up as a difference at the
        // end, where a set would swallow it.
        std::multiset<int> shown;
        for (int round = 1; round <= 3; ++round) {
            SCOPED_TRACE(round);
            ASSERT_EQ(view().roundNumber(), round);
            std::set<int> onDishes;
            for (int dish = 0; dish < 3; ++dish) {
                // Each round reads its own three entries of the order: round 2 takes 3, 4 and 5
                // for its dishes 0, 1 and 2.
                const int p = view().puzzleOrder(3 * (round - 1) + dish);
                ASSERT_EQ(puzzleOn(dish), p);
                onDishes.insert(p);
                shown.insert(p);
                const eng::Vec2 base = dishRow(dish).base;
                EXPECT_EQ(view().picture(p)->position(), base + row(p).pictureOffset);
                // The fruit is compared by the middle of what it draws, not by its node position,
                // because that is what has to match the card it will replace.
                const eng::Vec2 drawn = drawnMiddle(view().fruit(p));
                EXPECT_NEAR(drawn.x, cardMiddle(dish).x, 1e-3);
                EXPECT_NEAR(drawn.y, cardMiddle(dish).y, 1e-3);
                EXPECT_FALSE(view().fruit(p)->isVisible());
                EXPECT_FALSE(view().dishSolved(dish));
                for (Half half : {kUpper, kLower}) {
                    EXPECT_EQ(view().variant(half, p), 1);
                    EXPECT_EQ(view().overlay(half, p)->file(), candidateFile(half, p, 1));
                    EXPECT_EQ(view().zone(half, dish)->position(), zoneCentre(half, dish));
                }
            }
            // The six puzzles not on a dish must be out of sight. From round 2 on that includes
            // the ones already solved, whose fruits have to be hidden again.
            for (int p = 1; p <= 9; ++p) {
                if (onDishes.count(p)) continue;
                EXPECT_EQ(view().picture(p)->position(), kOffScreen) << p;
                EXPECT_FALSE(view().fruit(p)->isVisible()) << p;
            }
            solveRound();
        }
        EXPECT_EQ(shown, (std::multiset<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    }
}

// Nothing is tapped during these two minutes, so no fruit is ever solved and the hops seen are
// idle ones.
TEST_F(PuzzleRoundTest, EveryFruitHopsNowAndThenAtItsOwnPaceEvenWhileHidden) {
    open();
    std::map<int, std::vector<double>> hopStarts;
    std::array<bool, 9> busy{};
    while (sinceSetUp() < 120) {
        step(kFrame);
        for (int p = 1; p <= 9; ++p) {
            const bool now = view().fruit(p)->isBusy();  // a body runs nothing but hops
            // Only the change from idle to busy counts as a start. A hop lasts many frames, and
            // without the remembered state each of them would be taken for a new hop.
            if (now && !busy[static_cast<std::size_t>(p - 1)]) hopStarts[p].push_back(sinceSetUp());
            busy[static_cast<std::size_t>(p - 1)] = now;
        }
    }
    for (int p = 1; p <= 9; ++p) {
        SCOPED_TRACE(p);
        const auto& starts = hopStarts[p];
        // Three starts give two gaps, the least that allows one gap to be measured against
        // another.
        ASSERT_GE(starts.size(), 3u);
        // Hops start on the fruit's own beat: every gap is a whole number of
        // its pace, which lies between 1.8 and 1.8 + its spread.
        double pace = 1e9;
        // A fruit may let beats pass without hopping, so the shortest gap is taken as its pace.
        // Gaps of 2, 4 and 2 seconds give a pace of 2 and beats of 1, 2 and 1.
        for (std::size_t k = 1; k < starts.size(); ++k) pace = std::min(pace, starts[k] - starts[k - 1]);
        // A start is noticed only at the end of a frame, so a gap can be misread by a frame at
        // either end.
        EXPECT_GE(pace, 1.8 - 2 * kFrame);
        EXPECT_LE(pace, 1.8 + row(p).idleSpread + 2 * kFrame);
        for (std::size_t k = 1; k < starts.size(); ++k) {
            const double beats = (starts[k] - starts[k - 1]) / pace;
            // The small error in the pace adds up with every beat in the gap, so the tolerance
            // grows with their number.
            EXPECT_NEAR(beats, std::round(beats), 3 * kFrame * beats) << starts[k];
        }
        EXPECT_FALSE(view().fruit(p)->isVisible());
    }
}

TEST_F(PuzzleRoundTest, TheHintTapsOnARandomZoneFromATenthOfASecondUntilAnyZoneIsTapped) {
    std::set<std::pair<int, int>> zonesSeen;
    for (const Launch& how : launchesOverTime(12)) {
        SCOPED_TRACE(how.clock);
        open(how);
        const eng::Sprite* hand = view().hintLayer()->hand(0);
        // One frame before and one frame after the tenth of a second pin the moment the hand
        // appears without relying on exact time.
        stepToSinceSetUp(0.1 - kFrame);
        EXPECT_FALSE(hand->isVisible());
        stepToSinceSetUp(0.1 + kFrame);
        ASSERT_TRUE(hand->isVisible());
        const int dish = view().hintDish();
        const Half half = view().hintHalf();
        zonesSeen.insert({dish, half});
        EXPECT_EQ(hand->position(), zoneCentre(half, dish));
        stepToSinceSetUp(0.6);
        EXPECT_EQ(sfx("Lets Start.mp3").size(), 1u);

        // A touch that hits no zone must leave the hint running, so only a real move by the child
        // ends it.
        tapAt(onScreen({940, 150}));  // nothing there
        step(2.0);
        EXPECT_TRUE(hand->isVisible());

        // A tap that solves nothing: once on a half whose target is 3.
        const int p = puzzleOn(1);
        // Every half starts on candidate 1, so one tap brings 2, which cannot match a target of 3.
        // The lower half is taken without a look at its target, so this counts on one of the two
        // being 3.
        const Half slow = row(p).targets[kUpper] == 3 ? kUpper : kLower;
        tapZone(slow, 1);
        EXPECT_FALSE(hand->isVisible());
        EXPECT_FALSE(view().dishSolved(1));
        // Ten idle seconds show that the hint does not come back once dismissed.
        step(10);
        EXPECT_FALSE(hand->isVisible());
    }
    // Three dishes with two halves make six possible zones. Seeing four or more of them over the
    // launches shows the choice is not a fixed one.
    EXPECT_GE(zonesSeen.size(), 4u);
}

}  // namespace
}  // namespace puzzletest
