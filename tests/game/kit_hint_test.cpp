// The hint hand: tapping and sliding hints, restarts, hiding, touch recording.
#include <string>
#include <vector>

#include "tests/support/TestActivity.h"

#include "kit/HintHelper.h"

namespace kittest {
namespace {

using Plain = TestActivity<kPlainFrame>;

// Each test opens a plain activity and works on the hands of its hint layer. Times are given to
// at() in seconds since the end of SetUp, so the expected times can be added up straight from a
// hint's delay and the lengths of its steps.
class HintTest : public KitFixture {
protected:
    void SetUp() override {
        KitFixture::SetUp();
        activity_ = open<Plain>();
        // GoogleTest skips the test body after a fatal failure in SetUp, so the tests can use both
        // pointers unchecked.
        ASSERT_NE(activity_, nullptr);
        hint_ = activity_->hintLayer();
        ASSERT_NE(hint_, nullptr);
        start_ = now();
    }
    eng::Sprite* hand(int i = 0) { return hint_->hand(i); }
    // The time counts from start_ and not from the last call: at(0.8) after at(0.65) runs only
    // 0.15 s.
    void at(double t) { stepTo(start_ + t); }

    Plain* activity_ = nullptr;
    HintHelper* hint_ = nullptr;
    double start_ = 0;
};

TEST_F(HintTest, TwentyHiddenHandsWaitInOrder) {
    ASSERT_EQ(hint_->children().size(), 20u);
    for (int i = 0; i < 20; ++i) {
        eng::Sprite* h = hand(i);
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(hint_->children()[static_cast<std::size_t>(i)], h);
        EXPECT_EQ(h->file(), "HandIndication.png");
        EXPECT_EQ(h->anchorPoint(), eng::Vec2(0, 1));  // the finger tip, the picture's upper left corner
        EXPECT_FALSE(h->isVisible());
        EXPECT_EQ(h->localZOrder(), 0);
    }
    // The pool ends at index 19, and an index outside it on either side gives null.
    EXPECT_EQ(hand(-1), nullptr);
    EXPECT_EQ(hand(20), nullptr);
}

TEST_F(HintTest, ATappingHandLastsItsRepeatsAfterItsDelay) {
    const eng::Vec2 spot{420, 260};
    hint_->ShowHand(0.5f, 30, 3, spot, 2);
    EXPECT_FLOAT_EQ(hand(2)->rotation(), 30);
    // Changes fall on whole frames, so the hand is looked at two frames before the moment and one
    // frame after it, not on it.
    at(0.5 - 2 * kFrame);
    EXPECT_FALSE(hand(2)->isVisible());
    at(0.5 + kFrame);
    EXPECT_TRUE(hand(2)->isVisible());
    EXPECT_EQ(hand(2)->position(), spot);

    struct Sample {
        double at;
        float scaleX;
    };
    // One tap: press to 0.98 in 0.15 s, release in 0.15 s, rest 0.1 s.
    constexpr Sample kTap[] = {{0.65, 0.98f}, {0.8, 1.0f}, {1.05, 0.98f}, {1.45, 0.98f}};
    // With the 0.5 s delay and 0.4 s a tap, the taps begin at 0.5, 0.9 and 1.3 s, so each is fully
    // pressed 0.15 s later, at 0.65, 1.05 and 1.45 s.
    for (const Sample& s : kTap) {
        at(s.at);
        EXPECT_NEAR(hand(2)->scaleX(), s.scaleX, 0.002f) << "at " << s.at;
        EXPECT_FLOAT_EQ(hand(2)->scaleY(), 1.0f);
        EXPECT_TRUE(hand(2)->isVisible()) << "at " << s.at;
    }
    // Three taps of 0.4 s make 1.2 s, counted from the end of the delay.
    at(0.5 + 1.2 - 2 * kFrame);
    EXPECT_TRUE(hand(2)->isVisible());
    at(0.5 + 1.2 + kFrame);
    EXPECT_FALSE(hand(2)->isVisible());
    EXPECT_FALSE(hand(2)->isBusy());
}

TEST_F(HintTest, UntilHiddenKeepsTapping) {
    hint_->ShowHand(0, 0, HintHelper::kUntilHidden, {100, 100}, 5);
    at(60);
    EXPECT_TRUE(hand(5)->isVisible());
    EXPECT_TRUE(hand(5)->isBusy());
    // A hide without delay works inside the call, so no frame is run before the checks.
    hint_->HideHand(0, 5);
    EXPECT_FALSE(hand(5)->isVisible());
    EXPECT_FALSE(hand(5)->isBusy());
}

TEST_F(HintTest, ANewShowRestartsABusyHand) {
    hint_->ShowHand(0, 45, 3, {100, 100}, 0);
    // The second tap begins at 0.4 s, so at 0.55 s it is fully pressed.
    at(0.55);  // mid-tap, scaled down
    ASSERT_LT(hand()->scaleX(), 1.0f);
    hint_->ShowHand(0, 0, 3, {600, 400}, 0);
    // The new hint must not inherit the old tilt or the half-done press, and both are put right
    // before a frame has run.
    EXPECT_FLOAT_EQ(hand()->rotation(), 0);
    EXPECT_FLOAT_EQ(hand()->scaleX(), 1.0f);
    at(0.55 + 2 * kFrame);
    EXPECT_EQ(hand()->position(), eng::Vec2(600, 400));
    EXPECT_TRUE(hand()->isVisible());
    // The new hint runs its full 1.2 s from the restart.
    at(0.55 + 1.2 - 2 * kFrame);
    // The first hint would have ended at 1.2 s, so a hand still showing here, near 1.75 s, follows
    // only the new one.
    EXPECT_TRUE(hand()->isVisible());
    at(0.55 + 1.2 + kFrame);
    EXPECT_FALSE(hand()->isVisible());
}

TEST_F(HintTest, ASlidingHandCyclesInTwelveTenthsForDurationTwo) {
    const eng::Vec2 from{200, 300}, to{700, 500};
    hint_->ShowHandOneDirectional(0, 0, 2, 2.0f, from, to, 1);
    struct Sample {
        double at;
        bool visible;
        bool placed;  // false while it jumps back
        eng::Vec2 where;
        float slack;  // a slide that has just begun is a frame's move away
    };
    // One cycle slides for 1.0 s, rests at the end for 0.1 s and hides for 0.1 s, so the second
    // begins at 1.2 s and the hint is over at 2.4 s. The slide covers 500 units across in a
    // second, about 8 a frame at an even speed, which the slack of 15 allows for.
    const Sample kCycle[] = {
        {kFrame, true, true, from, 15},     {1.0 + kFrame, true, true, to, 1},
        {1.05, true, true, to, 1},          {1.1 + 2 * kFrame, false, false, {}, 0},
        {1.2 + kFrame, true, true, from, 15}, {2.2 + kFrame, true, true, to, 1},
        {2.4 + 2 * kFrame, false, true, from, 1},
    };
    for (const Sample& s : kCycle) {
        at(s.at);
        SCOPED_TRACE("at " + std::to_string(s.at));
        EXPECT_EQ(hand(1)->isVisible(), s.visible);
        if (!s.placed) continue;
        EXPECT_NEAR(hand(1)->x(), s.where.x, s.slack);
        EXPECT_NEAR(hand(1)->y(), s.where.y, s.slack);
    }
    // Half way through the slide it is on its way.
    hint_->ShowHandOneDirectional(0, 0, 1, 2.0f, from, to, 1);
    at(2.4 + 2 * kFrame + 0.5);
    // The wide limits of 250 and 690 ask only that the hand is between the ends, not how evenly it
    // moves.
    EXPECT_GT(hand(1)->x(), from.x + 50);
    EXPECT_LT(hand(1)->x(), to.x - 10);
}

TEST_F(HintTest, HidingAHiddenHandChangesNothing) {
    hand(3)->setRotation(12);
    hand(3)->setPosition(50, 60);
    // Hiding must not work as a reset: the tilt and place set above have to survive it.
    hint_->HideHand(0, 3);
    EXPECT_FALSE(hand(3)->isVisible());
    EXPECT_FLOAT_EQ(hand(3)->rotation(), 12);
    EXPECT_EQ(hand(3)->position(), eng::Vec2(50, 60));
    EXPECT_FLOAT_EQ(hand(3)->scaleX(), 1);
}

TEST_F(HintTest, HidingAtOnceKeepsRotationAndScale) {
    hint_->ShowHand(0, 20, HintHelper::kUntilHidden, {100, 100}, 0);
    // The press takes 0.15 s, so at 0.08 s the scale is between 1 and 0.98, a value that only an
    // untouched hand can still have after the hide.
    at(0.08);
    const float pressed = hand()->scaleX();
    ASSERT_LT(pressed, 1.0f);
    hint_->HideHand(0, 0);
    EXPECT_FALSE(hand()->isVisible());
    EXPECT_FLOAT_EQ(hand()->rotation(), 20);
    EXPECT_FLOAT_EQ(hand()->scaleX(), pressed);
    // Putting rotation and scale back is ResetHand's work, not HideHand's.
    hint_->ResetHand(0);
    EXPECT_FLOAT_EQ(hand()->rotation(), 0);
    EXPECT_FLOAT_EQ(hand()->scaleX(), 1);
}

TEST_F(HintTest, ADelayedHideLetsTheHintRunUntilThen) {
    hint_->ShowHand(0, 0, HintHelper::kUntilHidden, {100, 100}, 0);
    hint_->HideHand(0.5f, 0);
    at(0.5 - 2 * kFrame);
    EXPECT_TRUE(hand()->isVisible());
    at(0.5 + kFrame);
    EXPECT_FALSE(hand()->isVisible());
    EXPECT_FALSE(hand()->isBusy());
}

TEST_F(HintTest, AShowBeforeADelayedHideCancelsIt) {
    hint_->ShowHand(0, 0, HintHelper::kUntilHidden, {100, 100}, 0);
    hint_->HideHand(0.5f, 0);
    at(0.3);
    hint_->ShowHand(0, 0, HintHelper::kUntilHidden, {300, 100}, 0);
    // The first hint's hide was due at 0.5 s; at 2 s it would long have taken the new hint away.
    at(2.0);
    EXPECT_TRUE(hand()->isVisible());
    EXPECT_EQ(hand()->position(), eng::Vec2(300, 100));
}

TEST_F(HintTest, HandsOutsideThePoolAreIgnored) {
    hint_->ShowHand(0, 0, 3, {1, 1}, 20);
    hint_->ShowHandOneDirectional(0, 0, 3, 2, {1, 1}, {2, 2}, -1);
    hint_->HideHand(0.5f, 99);
    hint_->ResetHand(-5);
    // Waiting a second also lets the delayed hide for hand 99 come due.
    at(1.0);
    for (int i = 0; i < 20; ++i) EXPECT_FALSE(hand(i)->isBusy()) << i;
}

TEST_F(HintTest, TheLayerRecordsTouchesAndPassesThemOn) {
    runtime().touch(eng::TouchPhase::Began, 333, 222);
    runtime().touch(eng::TouchPhase::Moved, 340, 230);
    EXPECT_EQ(hint_->touchPoint(), eng::Vec2(340, 230));
    runtime().touch(eng::TouchPhase::Ended, 350, 240);
    // The release moves the recorded point too, so it holds the last place touched, not the last
    // place dragged to.
    EXPECT_EQ(hint_->touchPoint(), eng::Vec2(350, 240));
    EXPECT_EQ(activity_->touches, (std::vector<std::string>{"began", "moved", "ended"}));
}

TEST_F(HintTest, ItsTouchLockIsTheGamesLock) {
    // This lock opens by itself after 0.3 s, while the one DisableTouch sets is opened by
    // EnableTouch.
    hint_->HoldTouchOFF(0.3f);
    EXPECT_FALSE(inputOn());
    at(0.3 + kFrame);
    EXPECT_TRUE(inputOn());
    hint_->DisableTouch();
    EXPECT_FALSE(inputOn());
    hint_->EnableTouch();
    EXPECT_TRUE(inputOn());
}

}  // namespace
}  // namespace kittest
