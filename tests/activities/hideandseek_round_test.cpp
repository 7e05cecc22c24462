// The hide-and-seek meadow: three kinds drawn from the clock and sized by
// their ids, the fruits in their hiding places peeking at rhythms of their
// own, the trolley rolling in with the round's outlines, the intro and its
// hint, the dots and the wide-screen squeeze.
#include <cmath>
#include <set>

#include "tests/activities/hideandseek_fixture.h"
#include "tests/support/ClockDraw.h"
#include "tests/support/ThroughChooser.h"

#include "kit/HintHelper.h"

namespace hideandseektest {
namespace {

using HideAndSeekRoundTest = HideAndSeekFixture;

// Opens the activity at a spread of clock values and compares the ids in order, so kind 1 has to
// hold the first number drawn, kind 2 the second and kind 3 the third.
TEST_F(HideAndSeekRoundTest, ThreeKindsAreDrawnFromTheClockAndEveryFruitIsSizedByItsId) {
    std::set<std::vector<int>> draws;
    std::set<float> sizes;
    for (const Launch& how : gametest::launchesOverTime(12, 300)) {
        SCOPED_TRACE(how.clock);
        ASSERT_NE(open(how), nullptr);
        std::vector<int> ids;
        for (int kind = 1; kind <= 3; ++kind) ids.push_back(view().fruitId(kind));
        // The reference draw takes the set-up clock cut down to whole seconds, so a fraction of a
        // second must not change the fruits.
        std::vector<int> expected = gametest::referenceDraw(static_cast<long>(std::floor(setUpClock())), 26, 3);
        // The reference counts from 0 while fruit ids start at 1: a drawn 0 is fruit 1.
        for (int& id : expected) ++id;
        EXPECT_EQ(ids, expected);
        draws.insert(ids);
        for (int kind = 1; kind <= 3; ++kind) {
            const int id = view().fruitId(kind);
            const std::string n = std::to_string(id);
            std::vector<const eng::Sprite*> fruits{view().dragFruit(kind)};
            // loadOf takes a round, and the kind can stand in for it because round r collects kind
            // r. Hidden fruits are indexed from 1, outlines and trolley fruits from 0, hence k + 1
            // beside k.
            for (int k = 0; k < loadOf(kind).count; ++k) {
                fruits.push_back(hidden(kind, k + 1));
                fruits.push_back(view().trolleyFruit(kind, k));
                EXPECT_EQ(view().outline(kind, k)->file(), "FruitShadow_" + n + "_1.png");
                EXPECT_EQ(view().outline(kind, k)->scaleX(), sizeOf(id));
                EXPECT_EQ(view().outline(kind, k)->scaleY(), sizeOf(id));
            }
            for (const eng::Sprite* f : fruits) {
                EXPECT_EQ(f->file(), "Fruit_" + n + "_1.png");
                EXPECT_EQ(f->scaleX(), sizeOf(id));
                EXPECT_EQ(f->scaleY(), sizeOf(id));
            }
            sizes.insert(sizeOf(id));
        }
    }
    // Twelve launches must give at least 11 different ordered triples, so an occasional repeat is
    // tolerated but a fixed draw is not.
    EXPECT_GT(draws.size(), 10u);
    // Both sizes must have turned up, otherwise the scale checks above would have exercised one
    // branch of sizeOf alone.
    EXPECT_EQ(sizes, (std::set<float>{0.4f, 0.6f}));
}

struct Placed {
    const char* file;
    eng::Vec2 at;
    // Scenery takes the odd orders and the hidden fruits the even ones between them: a fruit at 4
    // is drawn over the item at 3 and behind the item at 5.
    int z;
};
constexpr Placed kMeadow[] = {
    {"W4_HASBg.png", {512, 384}, 1},       {"W4_HASBgItem1.png", {512, 384}, 3},
    {"W4_HASBgItem2.png", {512, 384}, 5},  {"W4_HASBgItem3.png", {712, 213}, 7},
    {"W4_HASBgItem4.png", {121, 221}, 9},  {"W4_HASBgItem5.png", {121, 221}, 1},
    {"W4_HASTrolly.png", kStart, 10},
};

TEST_F(HideAndSeekRoundTest, EveryFruitWaitsInItsHidingPlaceAndTheTrolleyBringsKindOnesOutlines) {
    for (const gametest::ScreenCase& screen : gametest::kScreens) {
        SCOPED_TRACE(screen.surface.width);
        Launch how;
        how.surface = screen.surface;
        open(how);
        EXPECT_FLOAT_EQ(view().scaleX(), screen.layerScaleX);
        for (int k = 0; k < 3; ++k) {
            // The dots run from right to left, 40 apart: 975, 935 and 895 before the screen's
            // shift is added.
            EXPECT_EQ(view().emptyDot(k)->position(), eng::Vec2(975 - 40.0f * k + screen.dotShift, 729));
            EXPECT_EQ(view().filledDot(k)->scaleX(), 0);
        }
        for (const Placed& p : kMeadow) {
            SCOPED_TRACE(p.file);
            const auto all = findAllByFile(p.file);
            ASSERT_EQ(all.size(), 1u);
            EXPECT_EQ(all[0]->parent(), &view());
            EXPECT_EQ(all[0]->localZOrder(), p.z);
            EXPECT_EQ(all[0]->scaleX(), 1.0f);
            // kStart marks the trolley's row. It has already moved by a frame, so its position is
            // checked separately below.
            if (p.at != kStart) {
                EXPECT_EQ(all[0]->position(), p.at);
            }
        }
        // One frame into its drive of 1500 in 4 s.
        const eng::Sprite* body = view().trolley().body();
        // 1500 points in 4 s is 375 a second, so one frame adds 375 * kFrame to the starting x.
        EXPECT_NEAR(body->position().x, kStart.x + 1500 * kFrame / kDrive, 0.01);
        EXPECT_EQ(body->position().y, kRest.y);
        const auto& wheels = view().trolley().wheels();
        ASSERT_EQ(wheels.size(), 2u);
        EXPECT_EQ(wheels[0]->position(), eng::Vec2(91, 30));
        EXPECT_EQ(wheels[1]->position(), eng::Vec2(443, 28));
        for (const eng::Sprite* w : wheels) {
            EXPECT_EQ(w->file(), "W4_HASTrollyWheel.png");
            // The wheels hang from the body, so the positions above are in the body's space and
            // the wheels travel with it.
            EXPECT_EQ(w->parent(), body);
            EXPECT_EQ(w->localZOrder(), 1);
        }

        for (const Hiding& h : kHiding) {
            SCOPED_TRACE(testing::Message() << "kind " << h.kind << " fruit " << h.index);
            const eng::Sprite* f = hidden(h.kind, h.index);
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(f->parent(), &view());
            EXPECT_EQ(f->position(), h.hide);
            EXPECT_EQ(f->localZOrder(), h.z);
            EXPECT_EQ(f->rotation(), h.rotation);
            EXPECT_EQ(f->anchorPoint(), eng::Vec2(0.5f, 0.5f));
            EXPECT_TRUE(f->isVisible());
        }
        for (int kind = 1; kind <= 3; ++kind) {
            SCOPED_TRACE(testing::Message() << "kind " << kind);
            EXPECT_EQ(view().dragFruit(kind)->position(), kOffScreen);
            EXPECT_EQ(view().dragFruit(kind)->localZOrder(), 10);
            for (int k = 0; k < loadOf(kind).count; ++k) {
                const eng::Sprite* o = view().outline(kind, k);
                const eng::Sprite* r = view().trolleyFruit(kind, k);
                for (const eng::Sprite* s : {o, r}) {
                    EXPECT_EQ(s->parent(), body);
                    EXPECT_EQ(s->position(), loadOf(kind).slots[static_cast<std::size_t>(k)]);
                    // Anchored at the bottom centre, an outline and its fruit stand on the same
                    // slot at either size. The fruit's higher order then puts it in front of the
                    // outline.
                    EXPECT_EQ(s->anchorPoint(), eng::Vec2(0.5f, 0));
                }
                EXPECT_EQ(o->localZOrder(), 1);
                EXPECT_EQ(r->localZOrder(), 2);
                EXPECT_EQ(o->isVisible(), kind == 1);
                EXPECT_FALSE(r->isVisible());
            }
        }
        EXPECT_EQ(round(), 1);
        EXPECT_EQ(view().heldKind(), 0);
        EXPECT_EQ(view().heldIndex(), 0);
        EXPECT_EQ(view().placedCount(), 0);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(view().targetPoint(k), loadOf(1).drops[static_cast<std::size_t>(k)]);
    }
}

// Frame by frame, when each fruit leaves its hiding place and when it
// reaches its peek point.
struct Peeks {
    // Both lists hold seconds since set-up and are paired by index: peeks[k] is the arrival that
    // follows leaves[k].
    std::vector<double> leaves, peeks;
    bool strayed = false;   // anywhere off the line between its two points
};

TEST_F(HideAndSeekRoundTest, EachFruitPeeksOutAndBackForEverAtARhythmDrawnForIt) {
    std::set<long> rhythms;
    for (const Launch& how : gametest::launchesOverTime(2, 40)) {
        open(how);
        std::array<Peeks, 8> seen;
        std::array<bool, 8> home{};
        home.fill(true);
        // Twelve seconds leave room for three departures of the slowest fruit: a first delay of
        // 2.2 s and two cycles of 4.0 s put the third at 10.2 s.
        while (sinceSetUp() < 12) {
            step(kFrame);
            for (std::size_t i = 0; i < kHiding.size(); ++i) {
                const Hiding& h = kHiding[i];
                const eng::Vec2 p = hidden(h.kind, h.index)->position();
                const eng::Vec2 along = h.peek - h.hide, off = p - h.hide;
                // The cross product is zero on the line from hide to peek. The tolerance grows
                // with the distance between them: for a path of (70, 0) the limit is 0.7, which
                // allows 0.01 points of sideways drift.
                const float cross = along.x * off.y - along.y * off.x;
                seen[i].strayed |= std::abs(cross) > 1e-2f * (std::abs(along.x) + std::abs(along.y));
                // A departure is the change from home to not home, so home[i] must still hold the
                // previous frame's answer here and is updated last.
                if (home[i] && p != h.hide) seen[i].leaves.push_back(sinceSetUp());
                // A fruit rests at its peek point for many frames. Comparing the list sizes
                // records just the first of them for each departure.
                if (p == h.peek && (seen[i].peeks.size() < seen[i].leaves.size())) seen[i].peeks.push_back(sinceSetUp());
                home[i] = p == h.hide;
            }
        }
        for (std::size_t i = 0; i < kHiding.size(); ++i) {
            const Hiding& h = kHiding[i];
            SCOPED_TRACE(testing::Message() << "kind " << h.kind << " fruit " << h.index);
            const Peeks& s = seen[i];
            EXPECT_FALSE(s.strayed);
            ASSERT_GE(s.leaves.size(), 3u);
            ASSERT_GE(s.peeks.size(), 2u);
            // Positions are sampled once a frame, so the time bounds here and below carry a frame
            // or two of slack.
            EXPECT_GE(s.leaves[0], h.firstDelayMin - 2 * kFrame);
            EXPECT_LE(s.leaves[0], h.firstDelayMax + 2 * kFrame);
            for (std::size_t k = 0; k < 2; ++k) {
                const double out = s.peeks[k] - s.leaves[k];
                EXPECT_GE(out, 0.3 - kFrame) << k;
                EXPECT_LE(out, 0.5 + 2 * kFrame) << k;
            }
            // The same cycle again and again: first delay, out, a look round
            // of 0.3 to 0.8 s, back.
            const double cycle = s.leaves[1] - s.leaves[0];
            EXPECT_NEAR(s.leaves[2] - s.leaves[1], cycle, 2 * kFrame);
            // The shortest trip after the delay is 0.3 out, 0.3 looking and 0.3 back, or 0.9 s;
            // the longest is 0.5 + 0.8 + 0.5, or 1.8 s. A fruit with a delay of 1.3 to 1.8 s
            // therefore cycles in 2.2 to 3.6 s.
            EXPECT_GE(cycle, h.firstDelayMin + 0.9 - 2 * kFrame);
            EXPECT_LE(cycle, h.firstDelayMax + 1.8 + 2 * kFrame);
            // Cycles are compared in sixtieths of a second, so tiny timing differences do not
            // count as separate rhythms.
            rhythms.insert(std::lround(cycle * 60));
        }
    }
    // One launch has eight fruits and can give at most eight rhythms, so more than eight proves
    // that the second launch brought new ones.
    EXPECT_GT(rhythms.size(), 8u);
}

TEST_F(HideAndSeekRoundTest, TheTrolleyRollsInWithSpinningWheelsAndItsRumbleUntilItStands) {
    open();
    const eng::Sprite* body = view().trolley().body();
    EXPECT_EQ(tyreLoops(), 1);
    // A wheel turns once in 0.7 s, so at 0.35 s it is half way round, at 180 degrees. The
    // tolerance is two frames of turning.
    stepToSinceSetUp(0.35);
    for (const eng::Sprite* w : view().trolley().wheels())
        EXPECT_NEAR(std::fmod(w->rotation(), 360.0f), 180, 2 * 360 * kFrame / 0.7);
    stepToSinceSetUp(2.0);
    // Half of the 4 s drive must cover half of the 1500 points, which holds the trolley to an even
    // speed.
    EXPECT_NEAR(body->position().x, kStart.x + 750, 1500 * kFrame / kDrive + 0.1);
    EXPECT_TRUE(view().trolley().rumbling());
    stepToSinceSetUp(kDrive + kFrame);
    EXPECT_EQ(body->position(), kRest);
    EXPECT_FALSE(view().trolley().rumbling());
    EXPECT_EQ(tyreLoops(), 0);
    for (const eng::Sprite* w : view().trolley().wheels()) EXPECT_FALSE(w->isBusy());
}

TEST_F(HideAndSeekRoundTest, LetsStartThenTheHandSlidesFromAboveAHidingPlaceToTheFirstDropPoint) {
    open();
    const eng::Sprite* hand = view().hintLayer()->hand(0);
    // Stopping one frame before and one frame after 0.5 s pins the moment of the voice; the hand's
    // appearance at 3.8 s is pinned the same way.
    stepToSinceSetUp(0.5 - kFrame);
    EXPECT_TRUE(sfx("Lets Start.mp3").empty());
    stepToSinceSetUp(0.5 + kFrame);
    EXPECT_EQ(sfx("Lets Start.mp3").size(), 1u);
    stepToSinceSetUp(3.8 - kFrame);
    EXPECT_FALSE(hand->isVisible());
    stepToSinceSetUp(3.8 + kFrame);
    ASSERT_TRUE(hand->isVisible());
    EXPECT_EQ(hand->rotation(), 0);
    // Just set off along its way down to the drop point.
    EXPECT_NEAR(hand->position().x, 301, 3);
    // The slide starts at y 627, 50 above where fruit 3 of kind 1 hides, and falls to the drop
    // point's 152. Shortly after the start it may have covered less than 40 of those 475 points.
    EXPECT_LE(hand->position().y, 627);
    EXPECT_GT(hand->position().y, 627 - 40);
    stepToSinceSetUp(3.8 + 1.0 + kFrame);  // half of its two seconds
    EXPECT_EQ(hand->position(), loadOf(1).drops[0]);
    // This is 3.6 s after the hand appeared, beyond one two-second pass, so the hint must be
    // repeating.
    stepToSinceSetUp(3.8 + 3 * 1.2);
    EXPECT_TRUE(hand->isBusy());  // until the child takes a fruit

    // Round one asks for kind 1, yet taking a fruit of kind 2 must end the hint as well.
    const eng::Vec2 at = grab(2, 2);
    EXPECT_FALSE(hand->isVisible());
    EXPECT_FALSE(hand->isBusy());
    up(at);
}

}  // namespace
}  // namespace hideandseektest
