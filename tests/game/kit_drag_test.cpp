// The drag-and-drop pattern: lift, drag, accept on a right target, slide
// home otherwise.
#include <algorithm>
#include <string>

#include "tests/support/TestActivity.h"

#include "engine/Particles.h"

namespace kittest {
namespace {

using Plain = TestActivity<kPlainFrame>;

class DragTest : public KitFixture {
protected:
    // The base set-up has to run before open(). The assertion stops a test here, before it could
    // use a null activity.
    void SetUp() override {
        KitFixture::SetUp();
        a_ = open<Plain>();
        ASSERT_NE(a_, nullptr);
    }
    void touch(eng::TouchPhase phase, eng::Vec2 p) { runtime().touch(phase, p.x, p.y); }
    // Plays a whole gesture with no time passing between its phases. It begins on the item's home
    // because a touch elsewhere lifts nothing.
    void dragTo(eng::Vec2 to) {
        touch(eng::TouchPhase::Began, kItemHome);
        touch(eng::TouchPhase::Moved, to);
        touch(eng::TouchPhase::Ended, to);
    }
    Plain* a_ = nullptr;
};

TEST_F(DragTest, ATouchOnTheItemLiftsItUnderTheFingerWithTheTrail) {
    touch(eng::TouchPhase::Began, kItemHome);
    EXPECT_EQ(a_->drag.held(), a_->item);
    EXPECT_TRUE(a_->drag.armed());
    EXPECT_EQ(a_->item->localZOrder(), kItemDrag.liftedZ);
    EXPECT_TRUE(a_->trail()->isActive());
    EXPECT_EQ(a_->trail()->position(), kItemHome + kItemDrag.trailOffset);

    const eng::Vec2 along{450, 320};
    touch(eng::TouchPhase::Moved, along);
    EXPECT_EQ(a_->item->position(), along);
    EXPECT_EQ(a_->trail()->position(), along + kItemDrag.trailOffset);
}

TEST_F(DragTest, AMissSlidesHomeWithTheReturnSoundAndTheLock) {
    const eng::Vec2 away{500, 600};
    dragTo(away);
    const double start = now();
    EXPECT_FALSE(a_->trail()->isActive());
    ASSERT_EQ(sfx("ToolReturn.mp3").size(), 1u);
    EXPECT_FALSE(inputOn());
    EXPECT_EQ(a_->drag.held(), a_->item);  // held until it is home

    // Back-out easing overshoots home on the way.
    float lowest = away.x;
    // The slide takes 0.5 s. Stepping frame by frame up to just before its end catches the lowest
    // x, which the end position alone would not show.
    while (now() < start + 0.5 - kFrame) {
        step(kFrame);
        lowest = std::min(lowest, a_->item->x());
    }
    // The item comes from x = 500 on the right, so an overshoot shows as an x more than 1 below
    // home.
    EXPECT_LT(lowest, kItemHome.x - 1);
    EXPECT_EQ(a_->arrivals, 0);

    stepTo(start + 0.5 + kFrame);
    EXPECT_NEAR(a_->item->x(), kItemHome.x, 1e-3);
    EXPECT_NEAR(a_->item->y(), kItemHome.y, 1e-3);
    EXPECT_EQ(a_->arrivals, 1);
    EXPECT_EQ(a_->item->localZOrder(), 3);
    EXPECT_EQ(a_->drag.held(), nullptr);
    // Arrival and unlocking are separate moments: the item is home at 0.5 s, and input returns at
    // 0.55 s.
    EXPECT_FALSE(inputOn());
    stepTo(start + 0.55 + kFrame);
    EXPECT_TRUE(inputOn());
    EXPECT_EQ(a_->dotCounter(), 0);
}

TEST_F(DragTest, ARightTargetKeepsTheItemThereWithoutAReturn) {
    dragTo(kTarget);
    EXPECT_FALSE(a_->drag.armed());
    EXPECT_EQ(a_->drag.held(), nullptr);
    EXPECT_EQ(a_->item->position(), kTarget);
    EXPECT_EQ(a_->dotCounter(), 1);
    EXPECT_EQ(sfx("particles_sparkle_small 2.mp3").size(), 1u);
    // This is twice the length of a slide home, so a return started by mistake would have sounded
    // and moved the item by now.
    step(1.0);
    EXPECT_TRUE(sfx("ToolReturn.mp3").empty());
    EXPECT_EQ(a_->item->position(), kTarget);
    EXPECT_EQ(a_->arrivals, 0);
    EXPECT_TRUE(inputOn());
}

TEST_F(DragTest, ATouchBesideTheItemLiftsNothing) {
    const eng::Vec2 beside{600, 100};
    touch(eng::TouchPhase::Began, beside);
    touch(eng::TouchPhase::Moved, {620, 120});
    touch(eng::TouchPhase::Ended, {620, 120});
    EXPECT_EQ(a_->drag.held(), nullptr);
    EXPECT_FALSE(a_->trail()->isActive());
    EXPECT_EQ(a_->item->position(), kItemHome);
    step(1.0);
    EXPECT_TRUE(sfx("ToolReturn.mp3").empty());
    EXPECT_TRUE(inputOn());
}

TEST_F(DragTest, AnItemCanBeLiftedAgainOnceHome) {
    dragTo({500, 600});
    // The wait must outlast the 0.55 s lock, or the second touch would be dropped.
    step(0.6);
    dragTo(kTarget);
    EXPECT_EQ(a_->dotCounter(), 1);
    // The one return sound is from the first drag; the accepted drop adds none.
    EXPECT_EQ(sfx("ToolReturn.mp3").size(), 1u);
}

}  // namespace
}  // namespace kittest
