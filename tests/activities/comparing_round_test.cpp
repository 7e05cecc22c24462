// The comparing rounds: kinds and numbers drawn from the clock, the groups
// at one size on their trays, the stones that fall and tilt the beam, the
// shuffled shelves, and the scene around them with its cart and child.
#include <cmath>
#include <set>

#include "tests/activities/comparing_fixture.h"
#include "tests/support/ThroughChooser.h"

namespace comparingtest {
namespace {

using ComparingRoundTest = ComparingFixture;

// The layout expected for a round of n stones, looked up as kRounds[n - 1]. The correct tray is
// the one whose fruit count equals n: for n = 3 the row is {2, 3, 5}, so tray 1.
struct RoundRow {
    int fruits[3];  // on trays 0, 1, 2
    int correct;
};
// By the number of stones, 1..5.
constexpr RoundRow kRounds[] = {{{1, 2, 4}, 0}, {{5, 1, 2}, 2}, {{2, 3, 5}, 1}, {{5, 4, 3}, 1}, {{4, 2, 5}, 2}};

// Indexed by shelf slot, not by tray number: tray j rests at kHomes[traySlot(j)].
constexpr eng::Vec2 kHomes[3] = {{867, 600}, {872, 350}, {879, 104}};
// Where stone j waits before it falls, 500 above its resting spot in the beam's space. Stone 0
// waits at (7, 596) and lands at (7, 96).
eng::Vec2 raised(int j) { return kStoneSpots[j] + eng::Vec2{0, 500}; }

// Draws count from 0 while fruit ids and stone numbers count from 1, so each value goes up by one.
// The vector is taken by value, which leaves the caller's copy as it was.
std::vector<int> idsOf(std::vector<int> drawn) {
    for (int& v : drawn) ++v;
    return drawn;
}

// Recomputes both draws with referenceDraw and compares them whole, so a changed seed, range or
// order of drawing shows up here.
TEST_F(ComparingRoundTest, KindsAndNumbersOfStonesAreTwoDrawsFromTheClock) {
    std::set<std::vector<int>> orders;
    for (const Launch& how : launchesOverTime(20)) {
        SCOPED_TRACE(how.clock);
        ASSERT_NE(open(how), nullptr);
        // The seed is the whole second of the set-up clock, and both draws start from that same
        // seed.
        const long seed = static_cast<long>(std::floor(setUpClock()));
        std::vector<int> kinds, order;
        // Fifteen groups are five stone counts times three trays.
        for (int g = 0; g < 15; ++g) kinds.push_back(view().groupFruitId(g));
        for (int r = 0; r < 5; ++r) order.push_back(view().targetOrder(r));
        EXPECT_EQ(kinds, idsOf(referenceDraw(seed, 26, 15)));
        EXPECT_EQ(order, idsOf(referenceDraw(seed, 5, 5)));
        orders.insert(order);
    }
    // Five numbers have 120 orders, so twenty launches rarely repeat one; asking for more than ten
    // leaves room for chance repeats.
    EXPECT_GT(orders.size(), 10u);  // the clock, not a fixed table, decides
}

// Group g hangs on tray g % 3 and belongs to the round of g / 3 + 1 stones. All fifteen groups are
// checked at once, the hidden ones included.
TEST_F(ComparingRoundTest, EveryFruitStandsAtTheSameSizeWhateverItsKind) {
    std::set<int> kinds;
    for (const Launch& how : launchesOverTime(3)) {
        SCOPED_TRACE(how.clock);
        open(how);
        const int first = view().stonesAsked();
        for (int g = 0; g < 15; ++g) {
            SCOPED_TRACE(g);
            kinds.insert(view().groupFruitId(g));
            for (const eng::Sprite* fruit : view().groupFruits(g)) {
                EXPECT_EQ(fruit->parent(), view().tray(g % 3));
                EXPECT_EQ(fruit->file(), "Fruit_" + std::to_string(view().groupFruitId(g)) + "_1.png");
                EXPECT_EQ(fruit->scaleX(), 0.4f);
                EXPECT_EQ(fruit->scaleY(), 0.4f);
                EXPECT_EQ(fruit->anchorPoint(), eng::Vec2(0.5f, 0));
                // Only the three groups of the current stone count show: with 4 stones asked, g /
                // 3 must be 3, which is groups 9, 10 and 11.
                EXPECT_EQ(fruit->isVisible(), g / 3 == first - 1);
            }
        }
    }
    // Both the kinds Counting draws at 0.6 and those it draws at 0.4 were seen.
    EXPECT_TRUE(kinds.count(1) || kinds.count(5) || kinds.count(9));
    // Without these two checks the size test could pass on a sample that held kinds of one sort
    // only.
    EXPECT_TRUE(kinds.count(12) || kinds.count(20) || kinds.count(26));
}

// Plays all five rounds, timing each landing from the moment its round was laid out. Stones are
// looked for in falling order, so each search carries on from the frame in which the stone before
// it landed.
TEST_F(ComparingRoundTest, StonesFallOneAfterAnotherAndEachTiltsTheBeamTwoDegrees) {
    for (const Launch& how : launchesOverTime(3)) {
        SCOPED_TRACE(how.clock);
        open(how);
        std::set<int> asked;
        double start = 0;  // when the round was laid out: the first at set-up
        for (int round = 0; round < 5; ++round) {
            const int n = view().stonesAsked();
            SCOPED_TRACE(testing::Message() << "round " << round << ", " << n << " stones");
            asked.insert(n);
            EXPECT_EQ(view().beam()->rotation(), 0.0f);
            // Every stone starts from high up (the first may have set off already).
            for (int j = 1; j < 5; ++j) EXPECT_EQ(view().stone(j)->position(), raised(j)) << "stone " << j;
            // The first stone has no delay, so it may already have dropped a little; it must still
            // have over 400 of its 500 to go.
            EXPECT_GT(view().stone(0)->position().y, kStoneSpots[0].y + 400);
            for (int j = 0; j < n; ++j) {
                // Times count from set-up, so the limit is the round's start plus 3 s, well past
                // the last landing at 1.7 s. A stone that never lands gives -1 and fails the next
                // check.
                const double landed = firstTimeWhen(
                    [&] { return view().stone(j)->position() == kStoneSpots[j]; }, start + 3);
                // With five stones the last one lands at 0.3 * 4 + 0.5 = 1.7 s; with three it
                // lands at 0.3 * 2 + 0.3 = 0.9 s.
                EXPECT_NEAR(landed - start, stoneLands(n, j), 1.5 * kFrame) << "stone " << j;
                // The landing frame tilts the beam by one more stone.
                EXPECT_EQ(view().beam()->rotation(), -2.0f * static_cast<float>(j + 1)) << "stone " << j;
            }
            // A further second shows that the beam stops at n stones' tilt, -6 degrees for three,
            // and that the stones not asked for stay up.
            step(1.0);
            EXPECT_EQ(view().beam()->rotation(), -2.0f * static_cast<float>(n));
            for (int j = n; j < 5; ++j) EXPECT_EQ(view().stone(j)->position(), raised(j)) << "stone " << j;

            // Exactly one tray holds as many fruits as there are stones.
            for (int j = 0; j < 3; ++j) EXPECT_EQ(visibleChildren(view().tray(j)), kRounds[n - 1].fruits[j]) << j;
            EXPECT_EQ(view().correctTray(), kRounds[n - 1].correct);
            dragTrayToPan(view().correctTray());
            // The fifth round has no successor, so there is no new index to wait for.
            if (round < 4) {
                start = firstTimeWhen([&] { return view().roundIndex() == round + 1; },
                                      sinceSetUp() + kRoundTurnover + 1);
                // A timeout returns -1, which would spoil every landing time of the next round, so
                // the test stops here.
                ASSERT_GT(start, 0);
            }
        }
        EXPECT_EQ(asked, (std::set<int>{1, 2, 3, 4, 5}));
    }
}

// Checks the first layout and the one after a solved round, since each is shuffled from its own
// clock reading.
TEST_F(ComparingRoundTest, TraysTakeTheShelvesInAClockSeededShuffleEveryRound) {
    std::set<std::vector<int>> layouts;
    for (const Launch& how : launchesOverTime(8)) {
        SCOPED_TRACE(how.clock);
        open(how);
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round);
            // firstTimeWhen has already stepped past the frame that laid out the second round, so
            // that frame's clock is one kFrame back. This matters at a whole second: if now is
            // just over 100, the seed may still be 99.
            const double laidOut = round == 0 ? setUpClock() : eng::now() - kFrame;
            std::vector<int> slots;
            for (int j = 0; j < 3; ++j) {
                slots.push_back(view().traySlot(j));
                const eng::Sprite* t = view().tray(j);
                EXPECT_EQ(t->file(), "W4_BlankImg.png");
                EXPECT_EQ(t->position(), kHomes[view().traySlot(j)]);
                EXPECT_EQ(t->scale(), 1.1f);
                EXPECT_EQ(t->localZOrder(), 3);
                EXPECT_EQ(t->opacity(), 255);
            }
            // Drawing three of three gives a permutation, so no two trays share a shelf. A draw of
            // {2, 0, 1} puts tray 0 at kHomes[2].
            EXPECT_EQ(slots, referenceDraw(static_cast<long>(std::floor(laidOut)), 3, 3));
            layouts.insert(slots);
            if (round == 0) {
                stepToSinceSetUp(kRoundReady);
                dragTrayToPan(view().correctTray());
                ASSERT_GT(firstTimeWhen([&] { return view().roundIndex() == 1; }, sinceSetUp() + kRoundTurnover + 1), 0);
            }
        }
    }
    // Three trays have six possible layouts; seeing three of them rules out a fixed arrangement.
    EXPECT_GE(layouts.size(), 3u);
}

// One expected piece of scenery. onBeam names its parent, and so also the space its position is
// given in.
struct Placed {
    const char* file;
    eng::Vec2 at;
    int z;
    bool onBeam;
};
constexpr Placed kScene[] = {
    {"W4_CMPBackBg.png", {512, 384}, 1, false},  {"W4_CMPBg.png", {512, 384}, 3, false},
    {"W4_CMPWSPart1.png", {240, 439}, 5, false}, {"W4_CMPWSPart2.png", {245, 466}, 4, false},
    {"W4_CMPWSPart3.png", {7, 77}, 5, true},     {"W4_CMPWSPart3.png", {345, 77}, 5, true},
    {"W4_CMPWSPart4.png", {7, 77}, 7, true},     {"W4_CMPWSPart4.png", {345, 77}, 7, true},
    {"W4_CMPWSPart4.png", {412, 515}, 7, false},
};

TEST_F(ComparingRoundTest, TheBalanceAndTheCartStandInPlaceOnBothScreens) {
    for (const gametest::ScreenCase& c : gametest::kScreens) {
        SCOPED_TRACE(c.surface.width);
        Launch how;
        how.surface = c.surface;
        open(how);
        for (const Placed& p : kScene) {
            SCOPED_TRACE(testing::Message() << p.file << " at " << p.at.x << ", " << p.at.y);
            // The cast gives both arms of the conditional a common pointer type.
            const eng::Node* parent = p.onBeam ? static_cast<eng::Node*>(view().beam()) : &view();
            int found = 0;
            for (const eng::Node* n : findAllByFile(p.file)) {
                // The file name alone is not enough: W4_CMPWSPart4.png stands twice on the beam
                // and once on the layer. Parent and position pick out the one meant.
                if (n->parent() != parent || n->position() != p.at) continue;
                ++found;
                EXPECT_EQ(n->localZOrder(), p.z);
                EXPECT_EQ(n->scale(), 1.0f);
            }
            // Catches a piece that is missing as well as one that was added twice.
            EXPECT_EQ(found, 1);
        }
        EXPECT_FALSE(view().panFront()->isVisible());
        EXPECT_EQ(view().shopBack()->file(), "W4_CMPShop1.png");
        EXPECT_EQ(view().shopFront()->file(), "W4_CMPShop2.png");
        EXPECT_EQ(view().shopBack()->localZOrder(), 15);
        EXPECT_EQ(view().shopFront()->localZOrder(), 17);
        EXPECT_FLOAT_EQ(view().scaleX(), c.layerScaleX);
        // The dots run from right to left, 40 apart: before the screen's shift, dot 0 is at 975
        // and dot 4 at 815.
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(view().emptyDot(k)->position(), eng::Vec2(c.dotShift + 975 - 40.0f * k, 729));

        // The cart rolls in from 700 left of its place in 1.5 s, its child aboard.
        for (const eng::Sprite* shop : {view().shopBack(), view().shopFront()})
            EXPECT_NEAR(shop->position().x, -295, 700 * kFrame / 1.5 + 0.01);
        // Halfway through the roll the cart has covered 350 of its 700, so x is 405 - 350 = 55,
        // give or take one frame of travel.
        stepToSinceSetUp(0.75);
        EXPECT_NEAR(view().shopFront()->position().x, 55, 700 * kFrame / 1.5 + 0.01);
        EXPECT_EQ(view().shopBack()->position(), view().shopFront()->position());
        stepToSinceSetUp(1.5 + kFrame);
        EXPECT_EQ(view().shopBack()->position(), eng::Vec2(405, 0));
        EXPECT_EQ(view().shopFront()->position(), eng::Vec2(405, 0));
        // Being a child of the back half, the kid moves with the cart and needs no roll of its
        // own.
        EXPECT_EQ(view().kid()->parent(), view().shopBack());
    }
}

// Watches each launch for 7 s, noting the child's greatest height and the moments its second
// picture appears.
TEST_F(ComparingRoundTest, OneOfFourChildrenBreathesAndBlinksBehindTheCart) {
    std::set<int> children;
    std::set<long> paces;  // tenths of a second
    for (const Launch& how : launchesOverTime(12)) {
        SCOPED_TRACE(how.clock);
        open(how);
        const int k = view().kidPicture();
        ASSERT_TRUE(k >= 1 && k <= 4) << k;
        children.insert(k);
        const eng::Sprite* child = view().kid();
        EXPECT_EQ(child->file(), "W4_SHKid" + std::to_string(k) + "_1.png");
        EXPECT_EQ(child->position(), eng::Vec2(10, 90));
        EXPECT_EQ(child->localZOrder(), -1);
        EXPECT_EQ(child->anchorPoint(), eng::Vec2(0.5f, 0));
        ASSERT_EQ(child->children().size(), 1u);
        const eng::Node* eyes = child->children().front();
        EXPECT_EQ(eyes->file(), "W4_SHKid" + std::to_string(k) + "_2.png");
        EXPECT_EQ(eyes->localZOrder(), 3);
        EXPECT_EQ(eyes->position(), eng::Vec2(child->contentSize().width / 2, child->contentSize().height / 2));
        float tallest = 0;
        std::vector<double> shows;
        bool shown = eyes->isVisible();
        // The slower blink repeats every 3.2 s, so 7 s is long enough to see two of them.
        while (sinceSetUp() < 7) {
            step(kFrame);
            EXPECT_EQ(child->scaleX(), 0.9f);
            tallest = std::max(tallest, child->scaleY());
            // Counts only the change from hidden to shown, so a picture that stays up for several
            // frames is noted once.
            if (eyes->isVisible() && !shown) shows.push_back(sinceSetUp());
            shown = eyes->isVisible();
        }
        // Breathing stretches the height from 0.9 to 0.92 while the width holds; with the anchor
        // at the bottom edge, the feet stay put.
        EXPECT_NEAR(tallest, 0.92f, 1e-4);
        ASSERT_GE(shows.size(), 2u);
        // Rounding to tenths absorbs the frame steps: a gap of 2.21 s still counts as 22.
        paces.insert(std::lround((shows[1] - shows[0]) * 10));
    }
    EXPECT_EQ(children, (std::set<int>{1, 2, 3, 4}));
    EXPECT_EQ(paces, (std::set<long>{22, 32}));  // open 2 or 3 s, closed 0.2 s
}

}  // namespace
}  // namespace comparingtest
