// The two cars: in from the right with spinning wheels and one tyre rumble,
// loaded seat by seat, off to the left when both are full, then the dot and
// the next pair with the next pictures and kinds.
#include "tests/activities/sorting_fixture.h"

#include "screens/SettingPanel.h"

namespace sortingtest {
namespace {

using SortingCarTest = SortingFixture;

std::string carFile(int n) { return "W4_SRCar" + std::to_string(n) + ".png"; }
int nextPicture(int n) { return n % 3 + 1; }

class SortingCarsDriving : public SortingFixture {
protected:
    // The rumble, the wheels and the drives go together, frame by frame.
    void checkTyresUntil(double t) {
        while (now() < t) {
            step(kFrame);
            const bool driving = view().car(0).body()->isBusy();
            ASSERT_EQ(view().car(1).body()->isBusy(), driving) << "at " << sinceFirstFrame();
            ASSERT_EQ(tyreLoops(), driving ? 1 : 0) << "at " << sinceFirstFrame();
            for (int c = 0; c < 2; ++c)
                for (const eng::Sprite* wheel : view().car(c).wheels())
                    ASSERT_EQ(wheel->isBusy(), driving) << "at " << sinceFirstFrame();
        }
    }
    void expectCarsNear(float dx, float tolerance) {
        for (int c = 0; c < 2; ++c) {
            const eng::Vec2 home = kCarHomes[static_cast<std::size_t>(c)];
            EXPECT_NEAR(view().car(c).body()->position().x, home.x + dx, tolerance) << c;
            EXPECT_EQ(view().car(c).body()->position().y, home.y) << c;
        }
    }
};

TEST_F(SortingCarsDriving, InFromTheRightWithOneRumbleTheyStopAtTheirHomes) {
    open();
    expectCarsNear(1500, 6);
    // The pair's pictures follow each other, the right one after the left.
    const std::string left = view().car(0).body()->file();
    ASSERT_EQ(left.rfind("W4_SRCar", 0), 0u);
    const int n = left[8] - '0';
    EXPECT_EQ(view().car(1).body()->file(), carFile(nextPicture(n)));
    for (int kind = 1; kind <= 6; ++kind)
        EXPECT_EQ(view().kindSign(kind)->isVisible(), kind == 1 || kind == 4) << kind;

    checkTyresUntil(firstFrame() + 1.0);
    // A turn backwards every 2 s: the wheels roll to the left.
    for (int c = 0; c < 2; ++c)
        for (const eng::Sprite* wheel : view().car(c).wheels())
            EXPECT_NEAR(wheel->rotation(), -180.0f * static_cast<float>(sinceSetUp()), 3.0f);
    checkTyresUntil(firstFrame() + 2.5);
    expectCarsNear(750, 6);
    checkTyresUntil(firstFrame() + kDrive + 1.0);
    expectCarsNear(0, 0);
    const float stoppedAt = view().car(0).wheels()[0]->rotation();
    EXPECT_NEAR(stoppedAt, -900.0f, 4.0f);
    step(1.0);
    EXPECT_EQ(view().car(0).wheels()[0]->rotation(), stoppedAt);  // they keep their angle
}

TEST_F(SortingCarsDriving, FullTheyLeaveLeftThenTheDotFillsAndTheNextPairComesIn) {
    open();
    const int firstLeft = view().car(0).body()->file()[8] - '0';
    for (int number = 1; number <= 5; ++number) loadFruit(number);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(view().loadCount(0), 3);
    EXPECT_EQ(view().loadCount(1), 2);
    ASSERT_TRUE(waitForFruit(6));
    carry(middle(fruit(6)), dropPoint(1));
    const double full = now();
    for (int seat = 0; seat < 3; ++seat) {
        EXPECT_TRUE(view().seatFruit(1, seat)->isVisible()) << seat;
        EXPECT_TRUE(view().seatFruit(4, seat)->isVisible()) << seat;
    }
    clearEvents();

    checkTyresUntil(full + 2.5);
    expectCarsNear(-750, 6);
    checkTyresUntil(full + kDrive + kFrame);
    expectCarsNear(-1500, 0);
    EXPECT_EQ(view().dotCounter(), 0);
    stepTo(full + kDrive + kDotDelay - kFrame);
    EXPECT_EQ(view().dotCounter(), 0);
    EXPECT_EQ(view().roundNumber(), 1);

    stepTo(full + kDrive + kDotDelay + kFrame);
    EXPECT_EQ(view().dotCounter(), 1);
    EXPECT_TRUE(view().filledDot(0)->isBusy());
    int praise = 0;
    for (const char* voice : {"Welldone.mp3", "Grate.mp3", "Good Job.mp3"}) praise += static_cast<int>(sfx(voice).size());
    EXPECT_EQ(praise, 1);
    EXPECT_EQ(view().roundNumber(), 2);
    EXPECT_EQ(view().loadCount(0), 0);
    EXPECT_EQ(view().loadCount(1), 0);
    for (int kind = 1; kind <= 6; ++kind) {
        EXPECT_EQ(view().kindSign(kind)->isVisible(), kind == 2 || kind == 5) << kind;
        for (int seat = 0; seat < 3; ++seat) EXPECT_FALSE(view().seatFruit(kind, seat)->isVisible());
    }
    EXPECT_EQ(view().car(0).body()->file(), carFile(nextPicture(firstLeft)));
    EXPECT_EQ(view().car(1).body()->file(), carFile(nextPicture(nextPicture(firstLeft))));
    expectCarsNear(1500, 6);
    EXPECT_EQ(tyreLoops(), 1);  // coming in
}

TEST_F(SortingCarTest, CarPictureThreeFirstGivesThreeAndOneThenOneAndTwoThenTwoAndThree) {
    // The start picture comes from the seeded device random: find a seed that starts at 3.
    bool found = false;
    for (uint64_t seed = 1; seed <= 40 && !found; ++seed) {
        Launch how;
        how.seed = seed;
        open(how);
        found = view().car(0).body()->file() == carFile(3);
    }
    ASSERT_TRUE(found);
    EXPECT_EQ(view().carPicture(), 0);  // 3 stands as 0 until the cars leave
    const std::pair<int, int> expected[] = {{3, 1}, {1, 2}, {2, 3}};
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(view().car(0).body()->file(), carFile(expected[round].first));
        EXPECT_EQ(view().car(1).body()->file(), carFile(expected[round].second));
        playRound();
        if (HasFatalFailure()) return;
    }
    EXPECT_TRUE(view().completed());
}

TEST_F(SortingCarTest, LeavingWhileTheCarsDriveSilencesTheirTyres) {
    open();
    step(2.0);
    ASSERT_EQ(tyreLoops(), 1);
    tap(view().panel()->levelButton());
    step(1.2);
    EXPECT_NE(layerClass(), "W4_SortingView");
    EXPECT_EQ(tyreLoops(), 0);
}

}  // namespace
}  // namespace sortingtest
