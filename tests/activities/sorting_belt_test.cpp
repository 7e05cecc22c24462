// The belt: six fruits a cycle, alternating between the cars' kinds, each on
// its trip along the belt points; one trip at a time moves a fruit; a new
// round stops the old cycle; and a long stay does not grow the scene.
#include <algorithm>
#include <cmath>

#include "tests/activities/sorting_fixture.h"

namespace sortingtest {
namespace {

using SortingBeltTest = SortingFixture;

std::string bodyFile(int id) { return "Fruit_" + std::to_string(id) + "_1.png"; }

void expectAt(const eng::Node* n, eng::Vec2 p, const char* what, float tolerance = 0.05f) {
    EXPECT_NEAR(n->position().x, p.x, tolerance) << what;
    EXPECT_NEAR(n->position().y, p.y, tolerance) << what;
}

TEST_F(SortingBeltTest, ACycleSendsSixFruitsInTurnForTheLeftAndTheRightCar) {
    open();
    for (int number = 1; number <= 6; ++number) {
        SCOPED_TRACE(number);
        const int kind = number % 2 == 1 ? 1 : 4;
        EXPECT_EQ(fruit(number)->file(), bodyFile(view().kindId(kind)));
        EXPECT_EQ(view().kindOfNumber(1, number), kind);
    }
    // Each waits at the start until its time, then sets out.
    double setOut[6] = {-1, -1, -1, -1, -1, -1};
    while (sinceFirstFrame() < kCycle - 0.1) {
        for (int number = 1; number <= 6; ++number)
            if (setOut[number - 1] < 0 && fruit(number)->position() != kBeltStart)
                setOut[number - 1] = sinceFirstFrame();
        step(kFrame);
    }
    for (int number = 1; number <= 6; ++number) {
        // First seen moving one frame after it set out.
        EXPECT_NEAR(setOut[number - 1], kLaunchTimes[static_cast<std::size_t>(number - 1)] + kFrame,
                    kFrame + 1e-6)
            << number;
    }
}

TEST_F(SortingBeltTest, AFruitReachesBeltPointIAfterHalfASecondTimesIPlusOne) {
    open();
    eng::Sprite* one = fruit(1);
    ASSERT_TRUE(one->isBusy());  // it set out with the scene's first frame
    expectAt(one, kBeltStart, "at the start");
    for (int i : {0, 1, 3, 4, 6, 12, 19}) {
        SCOPED_TRACE(i);
        stepTo(firstFrame() + 0.5 * i + 0.25);
        const eng::Vec2 from = i == 0 ? kBeltStart : kBeltPath[static_cast<std::size_t>(i - 1)];
        expectAt(one, (from + kBeltPath[static_cast<std::size_t>(i)]) * 0.5f, "half way");
        stepTo(firstFrame() + 0.5 * (i + 1));
        expectAt(one, kBeltPath[static_cast<std::size_t>(i)], "there");
    }
    // Off the right edge towards point 20 when the next cycle sends it out
    // again, from the start towards point 0 (within a frame).
    stepTo(firstFrame() + kCycle - 0.25);
    expectAt(one, (kBeltPath[19] + kBeltPath[20]) * 0.5f, "off the edge", 3);
    stepTo(firstFrame() + kCycle + 0.25);
    expectAt(one, (kBeltStart + kBeltPath[0]) * 0.5f, "out again", 3);
}

// Sent out again every 10.5 s while the last trip still runs off to the
// right: a fruit is moved by one trip at a time and never sweeps back across
// the screen.
TEST_F(SortingBeltTest, OneTripAtATimeMovesAFruitOverManyCycles) {
    open();
    const float mostPerFrame = 170.0f / 30;  // the longest step, 164 units in 0.5 s
    std::array<eng::Vec2, 6> last{};
    for (int number = 1; number <= 6; ++number) last[static_cast<std::size_t>(number - 1)] = fruit(number)->position();
    int relaunches = 0;
    while (sinceFirstFrame() < 4 * kCycle - 0.5) {
        step(kFrame);
        for (int number = 1; number <= 6; ++number) {
            const eng::Sprite* f = fruit(number);
            ASSERT_LE(f->numberOfRunningActions(), 1) << number << " at " << sinceFirstFrame();
            eng::Vec2& before = last[static_cast<std::size_t>(number - 1)];
            const eng::Vec2 move = f->position() - before;
            if (std::hypot(move.x, move.y) > mostPerFrame) {
                // Only a jump back to the start, as the next trip begins.
                EXPECT_GT(before.x, 1200) << number << " at " << sinceFirstFrame();
                EXPECT_LT(f->position().x, kBeltPath[0].x) << number << " at " << sinceFirstFrame();
                ++relaunches;
            }
            before = f->position();
        }
    }
    EXPECT_EQ(relaunches, 6 * 3);
}

TEST_F(SortingBeltTest, ANewRoundStopsTheOldCycleAndItsFruitsRideOutUnseen) {
    open();
    fillBothCars();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(waitFor([&] { return view().roundNumber() == 2; }, kDrive + kDotDelay + 1));
    step(2 * kFrame);
    EXPECT_TRUE(fruit(1)->isBusy());  // round 2's first fruit is on its way at once
    EXPECT_FALSE(fruit(2)->isBusy());
    step(kCycle + 0.6);               // every trip of round 1 has ended by now
    for (int number = 1; number <= 6; ++number) {
        const eng::Sprite* old = view().beltFruit(1, number);
        EXPECT_FALSE(old->isVisible()) << number;
        EXPECT_FALSE(old->isBusy()) << number;
        EXPECT_EQ(old->position(), kBeltStart) << number;
    }
    step(2 * kCycle);
    for (int number = 1; number <= 6; ++number) {
        EXPECT_FALSE(view().beltFruit(1, number)->isBusy()) << number;
        EXPECT_TRUE(fruit(number)->isVisible()) << number;
    }
}

TEST_F(SortingBeltTest, ALongStayOnTheBeltKeepsTheSceneTheSameSize) {
    open();
    step(12);  // clouds under way
    const std::size_t settled = scene()->subtreeCount();
    std::size_t most = settled;
    for (int minute = 0; minute < 20; ++minute) {
        for (int k = 0; k < 12; ++k) {
            step(5.0);
            most = std::max(most, scene()->subtreeCount());
            for (int number = 1; number <= 6; ++number) {
                const float x = fruit(number)->position().x;
                ASSERT_TRUE(x >= kBeltStart.x && x <= kBeltPath.back().x) << number;
            }
        }
    }
    EXPECT_LE(most, settled + 1);  // a cloud more or less
}

}  // namespace
}  // namespace sortingtest
