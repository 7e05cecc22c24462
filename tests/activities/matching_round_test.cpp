// The matching round: the fruits drawn from the clock, where fruits and boxes
// stand, the flicker, the staggered drop and the hint hand.
#include <algorithm>
#include <map>
#include <set>

#include "tests/activities/matching_fixture.h"
#include "tests/support/ThroughChooser.h"

#include "engine/Particles.h"
#include "kit/DistinctDraw.h"
#include "kit/HintHelper.h"
#include "tests/support/ClockDraw.h"

namespace matchingtest {
namespace {

using gametest::referenceDraw;

// Launch instants an hour and a few seconds apart, each with its own engine seed.
std::vector<Launch> launchesOverTime(int count) { return gametest::launchesOverTime(count, 100); }

// Fruit ids expected at scale 0.6. Within the drawn range of 1 to 20 that leaves 10 and 12 to 19
// for 0.4.
constexpr std::array<int, 11> kLargeIds{1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 20};

float expectedScale(int id) {
    return std::ranges::find(kLargeIds, id) != kLargeIds.end() ? 0.6f : 0.4f;
}

using MatchingRoundTest = MatchingFixture;

// Each launch is checked twice over: against the reference generator for the exact values, and on
// its own for range and distinctness, so a fault shared with the reference would still show.
TEST_F(MatchingRoundTest, PairsAreFiveDistinctFruitsAndThePlacesAShuffleFromTheClock) {
    std::set<std::vector<int>> rounds;
    for (const Launch& how : launchesOverTime(30)) {
        SCOPED_TRACE(how.clock);
        ASSERT_NE(open(how), nullptr);
        // The seed is the launch clock cut to whole seconds; a fraction of a second has no part in
        // the expected round.
        const long seed = static_cast<long>(how.clock);
        std::vector<int> ids;
        for (int p = 0; p < kPairs; ++p) ids.push_back(view().pairId(p));
        for (int id : ids) {
            EXPECT_GE(id, 1);
            EXPECT_LE(id, 20);
        }
        EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), ids.size());
        // The reference draws from 0 to 19 while fruit ids start at 1, so every value is raised by
        // one: a drawn 0 is fruit 1, a drawn 19 is fruit 20.
        std::vector<int> expectedIds = referenceDraw(seed, 20, 5);
        for (int& v : expectedIds) ++v;
        EXPECT_EQ(ids, expectedIds);

        // Reseeded with the same second before the places are drawn.
        std::vector<int> order;
        // Collected in item order, so entry i is the place of item i and the comparison fixes
        // which item gets which draw, not just the set of places.
        for (int i = 0; i < kItems; ++i) order.push_back(view().placeOf(i));
        EXPECT_EQ(order, referenceDraw(seed, 10, 10));
        std::vector<int> sorted = order;
        std::ranges::sort(sorted);
        EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
        // The ids go in as an ordered list, so the same five fruits in another order count as a
        // different round.
        rounds.insert(ids);
    }
    EXPECT_GT(rounds.size(), 20u);  // the clock, not a fixed table, decides
}

// Only the engine seed changes between the two launches; the clock in the same Launch stays as it
// was, so both the ids and the places must come out equal.
TEST_F(MatchingRoundTest, TheSameSecondGivesTheSameRoundWhateverTheEngineSeed) {
    Launch how;
    how.seed = 1;
    open(how);
    std::vector<int> firstIds, firstOrder;
    for (int p = 0; p < 5; ++p) firstIds.push_back(view().pairId(p));
    for (int i = 0; i < 10; ++i) firstOrder.push_back(view().placeOf(i));
    how.seed = 987654321;
    open(how);
    for (int p = 0; p < 5; ++p) EXPECT_EQ(view().pairId(p), firstIds[static_cast<std::size_t>(p)]);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(view().placeOf(i), firstOrder[static_cast<std::size_t>(i)]);
}

// A request for k distinct values out of 0 to n - 1, with the size that must come back: k capped
// at n, and nothing for a zero or negative k or an empty range. Asking for 7 out of 3 gives 3;
// asking for -2 out of 5 gives 0.
struct DrawCase {
    int n, k;
    std::size_t expectedSize;
};
constexpr DrawCase kDraws[] = {{20, 5, 5}, {10, 10, 10}, {1, 1, 1}, {3, 7, 3}, {5, 0, 0},
                               {5, -2, 0}, {0, 3, 0}};

TEST(DistinctDraw, FollowsTheCLibraryGeneratorAndNeverRepeats) {
    for (const DrawCase& c : kDraws) {
        SCOPED_TRACE(testing::Message() << "n " << c.n << " k " << c.k);
        // Seeded again for every case, because a draw advances the generator and the reference
        // starts from the seed itself.
        eng::seedRand48(1772445600);
        const std::vector<int> drawn = distinctDraw(c.n, c.k);
        ASSERT_EQ(drawn.size(), c.expectedSize);
        // The reference gets the already capped size, so it is not asked for more values than the
        // range holds.
        EXPECT_EQ(drawn, referenceDraw(1772445600, c.n, static_cast<int>(c.expectedSize)));
        EXPECT_EQ(std::set<int>(drawn.begin(), drawn.end()).size(), drawn.size());
        for (int v : drawn) {
            EXPECT_GE(v, 0);
            EXPECT_LT(v, c.n);
        }
    }
}

TEST_F(MatchingRoundTest, FruitsStandOnTheirPlacesWithBoxesWaitingAbove) {
    std::set<float> scalesSeen;
    for (const Launch& how : launchesOverTime(6)) {
        SCOPED_TRACE(how.clock);
        open(how);
        std::set<int> places;
        for (int i = 0; i < kItems; ++i) {
            SCOPED_TRACE(i);
            // Two neighbouring items share a pair: items 6 and 7 both show pair 3 and carry tag 4,
            // since tags count from 1.
            const int id = view().pairId(i / 2);
            const eng::Vec2 place = placeOf(i);
            places.insert(view().placeOf(i));

            const eng::Sprite* fruit = view().fruit(i);
            EXPECT_EQ(fruit->parent(), &view());
            EXPECT_EQ(fruit->file(), "Fruit_" + std::to_string(id) + "_1.png");
            EXPECT_EQ(fruit->position(), place);
            EXPECT_EQ(fruit->anchorPoint(), eng::Vec2(0.5f, 0));
            EXPECT_EQ(fruit->scaleX(), expectedScale(id));
            EXPECT_EQ(fruit->scaleY(), expectedScale(id));
            EXPECT_EQ(fruit->localZOrder(), 5);
            EXPECT_EQ(fruit->tag(), i / 2 + 1);
            scalesSeen.insert(fruit->scaleX());

            const eng::Sprite* box = view().box(i);
            EXPECT_EQ(box->file(), "W4_MTCBox1.png");
            // The boxes rest 10 below the place, so from 800 above it each has 810 to fall.
            EXPECT_EQ(box->position(), eng::Vec2(place.x, place.y + 800));
            EXPECT_EQ(box->anchorPoint(), eng::Vec2(0.5f, 0));
            EXPECT_EQ(box->scaleX(), 0.99f);
            EXPECT_EQ(box->scaleY(), 1.1f);
            EXPECT_EQ(box->localZOrder(), 6);
            EXPECT_EQ(box->tag(), i / 2 + 1);
        }
        EXPECT_EQ(places.size(), 10u);
    }
    // Across the six launches both sizes must turn up, otherwise the scale check above would have
    // covered only one branch.
    EXPECT_EQ(scalesSeen, (std::set<float>{0.4f, 0.6f}));
}

TEST_F(MatchingRoundTest, FrameValuesOnNarrowAndWideScreens) {
    for (const gametest::ScreenCase& c : gametest::kScreens) {
        SCOPED_TRACE(c.surface.width);
        Launch how;
        how.surface = c.surface;
        open(how);
        EXPECT_EQ(view().className(), "W4_MatchingView");
        EXPECT_EQ(view().background()->file(), "W4_MTCBg.png");
        EXPECT_EQ(view().background()->position(), eng::Vec2(512, 384));
        EXPECT_FLOAT_EQ(view().scaleX(), c.layerScaleX);
        ASSERT_EQ(view().dotTotal(), 5);
        for (int k = 0; k < 5; ++k) {
            // The dots run from right to left, 40 apart: without a shift the first stands at x 975
            // and the fifth at 815.
            EXPECT_EQ(view().emptyDot(k)->position(), eng::Vec2(c.dotShift + 975 - 40.0f * k, 729));
            EXPECT_EQ(view().filledDot(k)->scale(), 0);
        }
        // A second sparkle, made like the frame's and stopped.
        ASSERT_NE(view().secondSparkle(), nullptr);
        EXPECT_NE(view().secondSparkle(), view().sparkle());
        EXPECT_EQ(view().secondSparkle()->file(), "W4_ToolApplyParticle.plist");
        EXPECT_EQ(view().secondSparkle()->localZOrder(), 60);
        EXPECT_FALSE(view().secondSparkle()->isActive());
    }
}

TEST_F(MatchingRoundTest, EachBoxFlickersAtItsOwnFixedPace) {
    std::set<int> pacesSeen;
    for (const Launch& how : launchesOverTime(3)) {
        open(how);
        // Per box: the times its picture changed, frame by frame over 8 s.
        std::map<int, std::vector<std::pair<double, std::string>>> changes;
        // The picture last seen on each box. Only a difference from it is recorded, so a steady
        // picture adds no entries.
        std::array<std::string, 10> shown;
        for (int i = 0; i < 10; ++i) shown[static_cast<std::size_t>(i)] = view().box(i)->file();
        while (sinceSetUp() < 8.0) {
            step(kFrame);
            for (int i = 0; i < 10; ++i) {
                const std::string file = view().box(i)->file();
                if (file == shown[static_cast<std::size_t>(i)]) continue;
                shown[static_cast<std::size_t>(i)] = file;
                changes[i].emplace_back(sinceSetUp(), file);
            }
        }
        for (int i = 0; i < 10; ++i) {
            SCOPED_TRACE(i);
            const auto& c = changes[i];
            // At a pace of 3 s the changes fall near 3.0, 3.2, 6.2 and 6.4 s, exactly the four
            // required.
            ASSERT_GE(c.size(), 4u);  // even a 3 s pace flickers twice in 8 s
            const double pace = c[0].first;  // the first picture shows from set-up
            EXPECT_EQ(c[0].second, "W4_MTCBox2.png");
            const int rounded = static_cast<int>(std::lround(pace));
            EXPECT_TRUE(rounded >= 1 && rounded <= 3) << pace;
            // Changes are noticed only once a frame, so times and gaps are compared with two
            // frames of slack.
            EXPECT_NEAR(pace, rounded, 2 * kFrame);
            pacesSeen.insert(rounded);
            for (std::size_t k = 1; k < c.size(); ++k) {
                // The second picture shows 0.2 s; the first for the box's pace.
                const bool backToFirst = c[k].second == "W4_MTCBox1.png";
                // A gap measures how long the earlier picture stayed up, so a change back to the
                // first picture closes the short 0.2 s showing.
                EXPECT_NEAR(c[k].first - c[k - 1].first, backToFirst ? 0.2 : pace, 2 * kFrame);
            }
        }
    }
    EXPECT_GE(pacesSeen.size(), 2u);
}

// The delay follows the item number, not the place: box 0 starts at 1.5 s and box 9 at 2.4 s,
// landing at 2.7 s.
TEST_F(MatchingRoundTest, BoxesDropOneAfterAnotherFromOneAndAHalfSeconds) {
    // The drops overlap, so each box is watched on a launch of its own.
    for (int k = 0; k < 10; ++k) {
        SCOPED_TRACE(k);
        open();
        const eng::Vec2 rest = restingSpot(k);
        // The resting spot is 10 below the place, so 810 above it is the same point as 800 above
        // the place.
        const eng::Vec2 lifted{rest.x, rest.y + 810};
        stepToSinceSetUp(1.5 + 0.1 * k - kFrame);
        EXPECT_EQ(view().box(k)->position(), lifted);
        // Halfway through the 0.3 s fall: the box must have left its start without drifting
        // sideways.
        stepToSinceSetUp(1.5 + 0.1 * k + 0.15);
        EXPECT_EQ(view().box(k)->position().x, rest.x);
        EXPECT_LT(view().box(k)->position().y, lifted.y);
        stepToSinceSetUp(1.8 + 0.1 * k + kFrame);
        EXPECT_EQ(view().box(k)->position(), rest);
    }
}

TEST_F(MatchingRoundTest, HintTapsAboveARandomPlaceFromThreeSecondsUntilTheFirstBox) {
    std::set<int> placesSeen;
    for (const Launch& how : launchesOverTime(12)) {
        open(how);
        const eng::Sprite* hand = view().hintLayer()->hand(0);
        stepToSinceSetUp(3.0 - kFrame);
        EXPECT_FALSE(hand->isVisible());
        stepToSinceSetUp(3.0 + kFrame);
        ASSERT_TRUE(hand->isVisible());
        const int place = view().hintPlace();
        ASSERT_TRUE(place >= 0 && place < 10) << place;
        placesSeen.insert(place);
        // The hint reports a place, not an item, so the spot comes straight from the place table;
        // over the lower row the hand is at y 269.2.
        const eng::Vec2 spot = placeAt(place);
        EXPECT_EQ(hand->position(), eng::Vec2(spot.x, spot.y + 90));
        step(5.0);
        EXPECT_TRUE(hand->isVisible());  // until hidden

        tapBox(0);
        EXPECT_FALSE(hand->isVisible());
        // Items 0 and 2 belong to different pairs, so this turn is a miss. The 3 s stepped next
        // cover the judgement after one second and the boxes' one-second return, and the hand must
        // stay hidden through both.
        tapBox(2);  // a second box, and the turn that follows
        step(3.0);
        EXPECT_FALSE(hand->isVisible());
    }
    EXPECT_GE(placesSeen.size(), 4u);
}

}  // namespace
}  // namespace matchingtest
