// Dragging in the pattern activity: the right fruit on any target completes
// the row and sends the trolley off, also while it is still rolling in; a
// wrong one says "Oh_Oh.mp3" once for each target it lies on and slides back
// to its box; a held fruit stays under the finger while the others hop.
#include <set>

#include "tests/activities/pattern_fixture.h"

#include "engine/Particles.h"

namespace patterntest {
namespace {

using PatternDragTest = PatternFixture;
using eng::TouchPhase;

constexpr double kArrived = kDrive + 0.1;

TEST_F(PatternDragTest, TheRightFruitOnAnyOfTheFourTargetsCompletesTheRow) {
    for (int target = 0; target < 4; ++target) {
        SCOPED_TRACE(testing::Message() << "target " << target);
        W4_PatternView* v = open();
        stepToSinceSetUp(kArrived);
        const int kind = this->kind();
        const int answer = v->answer();
        const int missing = v->missingSlot();
        eng::Sprite* fruit = v->shelfFruit(answer);
        clearEvents();
        take(answer, kTargets[static_cast<std::size_t>(target)]);
        EXPECT_EQ(v->dragged(), answer + 1);
        EXPECT_EQ(fruit->localZOrder(), 5);
        EXPECT_EQ(sfx("Fruit" + std::to_string(v->shelfId(answer)) + "_Vocal.mp3").size(), 1u);
        touchLayer(TouchPhase::Ended, kTargets[static_cast<std::size_t>(target)]);
        const double dropped = now();

        EXPECT_EQ(sfx(kSparkleSound).size(), 1u);
        EXPECT_EQ(v->sparkle()->position(), kTargets[static_cast<std::size_t>(target)]);
        EXPECT_TRUE(sfx("Oh_Oh.mp3").empty());
        EXPECT_TRUE(sfx("ToolReturn.mp3").empty());
        EXPECT_EQ(v->dragged(), 0);
        EXPECT_FALSE(v->mustReturn());
        EXPECT_TRUE(shownShelf().empty());
        EXPECT_EQ(fruit->position(), kTargets[static_cast<std::size_t>(target)]);
        for (int slot = 0; slot < 4; ++slot) {
            EXPECT_TRUE(v->patternFruit(kind, slot)->isVisible()) << slot;
            EXPECT_TRUE(v->patternFruit(kind, slot)->isBusy()) << slot;  // jumping
        }
        EXPECT_EQ(v->patternFruit(kind, missing)->file(), fruit->file());
        EXPECT_EQ(v->bubble()->position(), kOffScreen);
        EXPECT_FALSE(inputOn());

        // A second later input returns and the trolley sets off; the dot
        // comes once it is gone, with the next round.
        stepTo(dropped + kExitWait - kFrame);
        EXPECT_FALSE(inputOn());
        EXPECT_FALSE(tyreLooping());
        stepTo(dropped + kExitWait + kFrame);
        EXPECT_TRUE(inputOn());
        EXPECT_TRUE(tyreLooping());
        EXPECT_GT(v->trolley().body()->x(), kRest.x);
        stepTo(dropped + kExitWait + kDrive - kFrame);
        EXPECT_EQ(v->dotCounter(), 0);
        stepTo(dropped + kExitWait + kDrive + kFrame);
        EXPECT_EQ(v->dotCounter(), 1);
        EXPECT_EQ(v->roundIndex(), 1);
        EXPECT_EQ(shownShelf().size(), 4u);
        EXPECT_LT(v->trolley().body()->x(), 0);  // the next one is coming
    }
}

TEST_F(PatternDragTest, AMissSlidesTheFruitBackToItsBoxAfterAnOhOhForEachTargetItLiesOn) {
    struct Miss {
        const char* name;
        bool rightFruit;
        int ohs;
    };
    // Targets 2 and 3 lie 60 apart: a fruit wider than that, its anchor
    // midway, lies on both.
    constexpr Miss kMisses[] = {{"wrong fruit on one target", false, 1},
                                {"wrong fruit on two targets", false, 2},
                                {"wrong fruit away from the targets", false, 0},
                                {"right fruit away from the targets", true, 0}};
    for (const Miss& miss : kMisses) {
        SCOPED_TRACE(miss.name);
        W4_PatternView* v = open();
        stepToSinceSetUp(kArrived);
        int k = v->answer();
        if (!miss.rightFruit) {
            for (int wrong : wrongShelf())
                if (v->shelfFruit(wrong)->boundingBox().size.width > 62) k = wrong;
        }
        ASSERT_TRUE(miss.rightFruit || k != v->answer());
        eng::Vec2 at{700, 600};
        if (miss.ohs == 1) at = kTargets[0];
        if (miss.ohs == 2) at = {465, 180};
        eng::Sprite* fruit = v->shelfFruit(k);
        clearEvents();
        take(k, at);
        int lying = 0;
        for (int t = 0; t < 4; ++t) lying += fruit->boundingBox().intersectsRect(targetSquare(t)) ? 1 : 0;
        ASSERT_EQ(lying, miss.ohs);
        touchLayer(TouchPhase::Ended, at);
        const double released = now();

        EXPECT_EQ(sfx("Oh_Oh.mp3").size(), static_cast<std::size_t>(miss.ohs));
        EXPECT_EQ(sfx("ToolReturn.mp3").size(), 1u);
        EXPECT_TRUE(sfx(kSparkleSound).empty());
        EXPECT_FALSE(inputOn());
        stepTo(released + 0.5 - kFrame);
        EXPECT_EQ(fruit->localZOrder(), 5);
        EXPECT_EQ(v->dragged(), k + 1);  // still on its way
        stepTo(released + 0.5 + kFrame);
        EXPECT_EQ(fruit->position(), eng::Vec2(kColumns[static_cast<std::size_t>(k % 4)], 440));
        EXPECT_EQ(fruit->localZOrder(), 2);
        EXPECT_EQ(v->dragged(), 0);
        EXPECT_TRUE(fruit->isVisible());
        stepTo(released + 0.55 + kFrame);
        EXPECT_TRUE(inputOn());

        // Nothing else moved on: the row still waits for its fruit.
        EXPECT_EQ(v->dotCounter(), 0);
        EXPECT_FALSE(v->patternFruit(kind(), v->missingSlot())->isVisible());
        EXPECT_EQ(v->trolley().body()->position(), kRest);
        EXPECT_EQ(shownShelf().size(), 4u);
    }
}

TEST_F(PatternDragTest, TheRightFruitCountsWhileTheTrolleyIsStillRollingIn) {
    // The targets are points of the layer: they take the fruit wherever the
    // trolley is, and the trolley turns round at once.
    W4_PatternView* v = open();
    stepToSinceSetUp(1.0);
    const double before = v->trolley().body()->x();
    ASSERT_LT(before, -500);
    solve();
    const double dropped = now();
    EXPECT_EQ(sfx(kSparkleSound).size(), 1u);
    EXPECT_EQ(tyreLooping(), true);  // still rolling in
    stepTo(dropped + kExitWait + kFrame);
    const double turned = v->trolley().body()->x();
    step(kFrame);
    EXPECT_GT(v->trolley().body()->x(), turned);
    stepTo(dropped + kExitWait + kDrive + kFrame);
    EXPECT_EQ(v->dotCounter(), 1);
    EXPECT_EQ(v->roundIndex(), 1);

    // Every rumble that started stopped again, and only one ever ran at a time.
    std::set<int> started, stopped;
    for (const auto& e : events()) {
        if (e.value("type", "") == "sfx" && e.value("file", "") == kTyre) started.insert(e["id"].get<int>());
        if (e.value("type", "") == "sfx_stop") stopped.insert(e["id"].get<int>());
    }
    EXPECT_EQ(started.size(), 2u);  // the drive out; the next drive in is still going
    for (int id : started) {
        if (id != v->trolley().rumbleHandle()) {
            EXPECT_TRUE(stopped.count(id)) << id;
        }
    }
}

TEST_F(PatternDragTest, AHeldFruitStaysUnderTheFingerWhileTheOthersHop) {
    W4_PatternView* v = open();
    stepToSinceSetUp(kArrived);
    // Taken in the middle of a hop, it stops hopping and stands straight.
    int k = -1;
    for (int frame = 0; frame < 600 && k < 0; ++frame) {
        for (int shown : shownShelf())
            if (v->shelfFruit(shown)->isBusy()) k = shown;
        if (k < 0) step(kFrame);
    }
    ASSERT_GE(k, 0) << "no fruit hopped in ten seconds";
    eng::Sprite* fruit = v->shelfFruit(k);
    const float scale = v->shelfId(k) <= 9 || v->shelfId(k) == 11 ? 0.8f : 0.6f;
    const eng::Vec2 finger{512, 620};
    take(k, finger);

    std::set<int> othersHopped;
    for (int frame = 0; frame < 30 * 60; ++frame) {
        step(kFrame);
        ASSERT_EQ(fruit->position(), finger) << "after " << frame << " frames";
        ASSERT_FALSE(fruit->isBusy());
        for (int other : shownShelf())
            if (other != k && v->shelfFruit(other)->isBusy()) othersHopped.insert(other);
    }
    EXPECT_EQ(fruit->rotation(), 0);
    EXPECT_EQ(fruit->scaleX(), scale);
    EXPECT_EQ(fruit->scaleY(), scale);
    EXPECT_TRUE(fruit->childByTag(1)->isVisible());  // its rest face
    EXPECT_FALSE(othersHopped.empty());
}

}  // namespace
}  // namespace patterntest
