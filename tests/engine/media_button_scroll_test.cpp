/*
 * Checks how buttons and scroll views respond to touches and to passing time. A shared fixture
 * starts a scene, builds a standard button and a standard strip, and sends touches through the
 * event dispatcher. The button's handler appends what it hears to a list that is compared whole,
 * so an extra report fails just as a missing one does. Scrolling is read from the x of the inner
 * container, which goes from 0 at the left end down to view width minus container width at the
 * right. Tests that loop over cases remove their widgets at the end of a pass, so the next pass
 * starts alone.
 */
#include <cmath>

#include "tests/engine/media_fixture.h"

namespace {

using enginetest::EngineTest;
using enginetest::kFrame;
using eng::TouchPhase;

using Phases = std::vector<TouchPhase>;

class WidgetTest : public EngineTest {
protected:
    // The base set-up resets the engine, so it has to run before the scene is created.
    void SetUp() override {
        EngineTest::SetUp();
        scene = runScene();
    }
    // The sample picture makes a 100 x 50 button.
    eng::Button* button(eng::Node* parent, eng::Vec2 at, Phases& heard) {
        eng::Button* b = eng::Button::create("media_button.png");
        b->setPosition(at);
        // The handler keeps a reference to the caller's list, so that list must outlive the last
        // touch the button can hear. In the loops, removing the button before the list goes out of
        // scope ensures this.
        b->setHandler([&heard](eng::Button*, TouchPhase p) { heard.push_back(p); });
        parent->addChild(b);
        return b;
    }
    // A 400 x 100 window at (100, 100) over a 1000 x 100 strip.
    eng::ScrollView* strip() {
        eng::ScrollView* v = eng::ScrollView::create({400, 100});
        v->setPosition(100, 100);
        // The strip is 600 wider than the window, so the container's x can run from 0 to -600. One
        // percent of scrolling is therefore 6 units.
        v->setInnerContainerSize({1000, 100});
        scene->addChild(v);
        return v;
    }
    static float innerX(const eng::ScrollView* v) { return v->innerContainer()->x(); }

    eng::Scene* scene = nullptr;
};

struct TouchStep { TouchPhase phase; eng::Vec2 at; };
// A touch sequence and the exact phases the handler should hear for it; an empty list means the
// button must stay silent throughout.
struct ButtonCase {
    const char* name;
    std::vector<TouchStep> touches;
    Phases reported;
};

// The button at (200, 200) covers 150..250 x 175..225.
const ButtonCase kButtonCases[] = {
    {"tap inside", {{TouchPhase::Began, {200, 200}}, {TouchPhase::Ended, {200, 200}}},
     {TouchPhase::Began, TouchPhase::Ended}},
    {"lifted outside", {{TouchPhase::Began, {200, 200}}, {TouchPhase::Ended, {400, 400}}},
     {TouchPhase::Began, TouchPhase::Cancelled}},
    {"began outside", {{TouchPhase::Began, {260, 200}}, {TouchPhase::Ended, {200, 200}}}, {}},
    {"edges count", {{TouchPhase::Began, {150, 175}}, {TouchPhase::Ended, {250, 225}}},
     {TouchPhase::Began, TouchPhase::Ended}},
    {"out and back",
     {{TouchPhase::Began, {200, 200}}, {TouchPhase::Moved, {300, 300}}, {TouchPhase::Moved, {210, 210}},
      {TouchPhase::Ended, {210, 210}}},
     {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Moved, TouchPhase::Ended}},
    {"cancelled by the system", {{TouchPhase::Began, {200, 200}}, {TouchPhase::Cancelled, {200, 200}}},
     {TouchPhase::Began, TouchPhase::Cancelled}},
};

TEST_F(WidgetTest, ButtonReportsEveryPhaseOfATouch) {
    for (const ButtonCase& c : kButtonCases) {
        Phases heard;
        eng::Button* b = button(scene, {200, 200}, heard);
        for (const TouchStep& t : c.touches) touch(t.phase, t.at);
        EXPECT_EQ(heard, c.reported) << c.name;
        // However the touch ended, the button must not be left looking pressed.
        EXPECT_FALSE(b->isHighlighted()) << c.name;
        b->removeFromParent();
    }
}

TEST_F(WidgetTest, ButtonShowsItsPressedPictureWhileHeldInside) {
    eng::Button* b = eng::Button::create("media_button.png", "media_pressed.png");
    b->setPosition(200, 200);
    scene->addChild(b);
    EXPECT_EQ(b->contentSize(), eng::Size(100, 50));
    touch(TouchPhase::Began, {200, 200});
    EXPECT_TRUE(b->isHighlighted());
    EXPECT_EQ(b->shownFile(), "media_pressed.png");
    EXPECT_EQ(b->file(), "media_pressed.png") << "the tree names the picture now shown";
    // At x 400 the finger is outside the button's 150..250, so the normal picture returns although
    // the touch has not ended.
    touch(TouchPhase::Moved, {400, 200});
    EXPECT_EQ(b->shownFile(), "media_button.png");
    EXPECT_EQ(b->file(), "media_button.png");
    touch(TouchPhase::Ended, {400, 200});
}

TEST_F(WidgetTest, SwallowingDecidesWhetherListenersBelowHearTheTouch) {
    for (const bool swallow : {true, false}) {
        int below = 0;
        eng::TouchListener* l = eng::TouchListener::create();
        l->onBegan = [&below](const eng::Touch&) { ++below; return true; };
        // The listener belongs to the scene and the button is a child of it, so the button is
        // asked first and decides whether the listener hears anything.
        eng::EventDispatcher::instance().addTouchListener(l, scene);
        Phases heard;
        eng::Button* b = button(scene, {200, 200}, heard);
        b->setSwallowTouches(swallow);
        EXPECT_EQ(b->swallowsTouches(), swallow);
        touch(TouchPhase::Began, {200, 200});
        touch(TouchPhase::Ended, {200, 200});
        EXPECT_EQ(heard, (Phases{TouchPhase::Began, TouchPhase::Ended}));
        EXPECT_EQ(below, swallow ? 0 : 1) << "swallow " << swallow;
        b->removeFromParent();
        // The listener writes to a counter local to this pass, so it has to go before the counter
        // does; left in place, it would also hear the next pass's touches.
        eng::EventDispatcher::instance().removeListenersOf(scene);
    }
}

TEST_F(WidgetTest, DisabledOrHiddenButtonsIgnoreTouches) {
    Phases heard;
    eng::Node* holder = eng::Node::create();
    scene->addChild(holder);
    eng::Button* b = button(holder, {200, 200}, heard);
    b->setEnabled(false);
    touch(TouchPhase::Began, {200, 200});
    touch(TouchPhase::Ended, {200, 200});
    b->setEnabled(true);
    // Here the button itself is enabled and visible; only its parent is hidden, so the check has
    // to look up the tree.
    holder->setVisible(false);
    touch(TouchPhase::Began, {200, 200});
    touch(TouchPhase::Ended, {200, 200});
    EXPECT_TRUE(heard.empty());
    // One normal tap afterwards shows that the ignored touches left nothing behind: exactly one
    // Began and one Ended arrive.
    holder->setVisible(true);
    touch(TouchPhase::Began, {200, 200});
    touch(TouchPhase::Ended, {200, 200});
    EXPECT_EQ(heard, (Phases{TouchPhase::Began, TouchPhase::Ended}));
}

TEST_F(WidgetTest, ButtonListensOnlyInTheRunningSceneAndOnce) {
    Phases heard;
    eng::Node* offstage = eng::Node::create();
    // Holds the node through the time when it has no parent, both before it joins the scene and
    // between the two joins. The release at the end balances it.
    offstage->retain();
    button(offstage, {200, 200}, heard);
    touch(TouchPhase::Began, {200, 200});
    touch(TouchPhase::Ended, {200, 200});
    EXPECT_TRUE(heard.empty());
    // Joining the scene, leaving without cleanup and joining again: one listener.
    scene->addChild(offstage);
    offstage->removeFromParent(false);
    scene->addChild(offstage);
    touch(TouchPhase::Began, {200, 200});
    touch(TouchPhase::Ended, {200, 200});
    // A second listener left over from the first join would double the phases in this list.
    EXPECT_EQ(heard, (Phases{TouchPhase::Began, TouchPhase::Ended}));
    offstage->release();
}

TEST_F(WidgetTest, HandlerMayRemoveItsButton) {
    eng::Button* b = eng::Button::create("media_button.png");
    b->setPosition(200, 200);
    // Removal drops the button's last owner while its own handler is running, so the button has to
    // survive until that call returns. The Ended that follows then finds no button to report to.
    b->setHandler([](eng::Button* self, TouchPhase) { self->removeFromParent(); });
    scene->addChild(b);
    frames(1);  // the parent is now its only owner
    touch(TouchPhase::Began, {200, 200});
    touch(TouchPhase::Ended, {200, 200});
    frames(1);
    EXPECT_TRUE(scene->children().empty());
}

TEST_F(WidgetTest, InnerContainerRunsFromTheLeftEndToTheRightEnd) {
    eng::ScrollView* v = strip();
    EXPECT_EQ(innerX(v), 0);
    v->jumpToRight();
    EXPECT_EQ(innerX(v), 400 - 1000);
    EXPECT_FLOAT_EQ(v->horizontalPercent(), 100);
    v->jumpToLeft();
    EXPECT_EQ(innerX(v), 0);
    EXPECT_FLOAT_EQ(v->horizontalPercent(), 0);
    // The clip rectangle is the view's window and not the container, so scrolling to the ends has
    // not moved it.
    EXPECT_EQ(v->clipRect(), eng::Rect(100, 100, 400, 100));
}

TEST_F(WidgetTest, ContainerIsNeverSmallerThanTheViewAndKeepsItsTopAtTheTop) {
    eng::ScrollView* v = eng::ScrollView::create({1310, 317});
    v->setInnerContainerSize({17 * 609, 287});
    // The width of 10353 exceeds the view's 1310 and is kept, while the height of 287 is raised to
    // the view's 317.
    EXPECT_EQ(v->innerContainerSize(), eng::Size(17 * 609, 317));
    EXPECT_EQ(v->innerContainer()->y(), 0);
    v->setInnerContainerSize({1882, 1536});
    // A y of 317 - 1536 = -1219 puts the container's top edge at -1219 + 1536 = 317, level with
    // the top of the view.
    EXPECT_EQ(v->innerContainer()->y(), 317 - 1536);
    v->setInnerContainerSize({100, 100});
    EXPECT_EQ(v->innerContainerSize(), eng::Size(1310, 317));
    // Container and view are now equally wide, so there is no distance to take a percentage of;
    // the answer must be 0 and not the result of 0 / 0.
    EXPECT_FLOAT_EQ(v->horizontalPercent(), 0);
}

TEST_F(WidgetTest, ScrollToPercentReachesItsTargetInItsTime) {
    // The halfway factor 0.9375 is 1 - 0.5^4, so a decelerating move from 0 to -300 stands at
    // -281.25 at half time, where a steady one stands at -150.
    struct Case { float from, percent, seconds; bool attenuated; float target, halfway; };
    // Container x: 0 at the left end, -600 at the right end.
    constexpr Case kCases[] = {
        {0, 50, 1, false, -300, -150},
        {0, 50, 1, true, -300, -300 * 0.9375f},  // decelerating: most of the way at half time
        {-600, 0, 2, true, 0, -600 + 600 * 0.9375f},
        {0, 150, 1, false, -600, -300},          // percentages beyond the ends are the ends
        {-600, -5, 1, false, 0, -300},
    };
    for (const Case& c : kCases) {
        eng::ScrollView* v = strip();
        // A time of 0 jumps at once and sets the starting point. Only the two ends can be set this
        // way: any start other than 0 is taken as the right end, and the assertion below catches a
        // case that breaks this.
        v->scrollToPercentHorizontal(c.from == 0 ? 0 : 100, 0, false);
        ASSERT_EQ(innerX(v), c.from);
        v->scrollToPercentHorizontal(c.percent, c.seconds, c.attenuated);
        // Half of one second is 30 frames. Rounding matters, as the float division may fall just
        // short of 30 and truncation would lose a frame. At 5 units or more per frame for the
        // steady moves, the 0.5 tolerance would expose that.
        frames(static_cast<int>(std::lround(c.seconds / 2 / kFrame)));
        EXPECT_TRUE(v->isScrolling());
        EXPECT_NEAR(innerX(v), c.halfway, 0.5) << c.percent << "% over " << c.seconds;
        // One extra frame covers the rounding in the summed frame times, so that the glide has
        // surely ended and x is exactly the target.
        frames(static_cast<int>(std::lround(c.seconds / 2 / kFrame)) + 1);
        EXPECT_EQ(innerX(v), c.target) << c.percent << "% over " << c.seconds;
        EXPECT_FALSE(v->isScrolling());
        v->removeFromParent();
    }
}

TEST_F(WidgetTest, ButtonInAViewIsHitOnlyWhereTheViewShowsIt) {
    eng::ScrollView* v = strip();
    Phases heard;
    eng::Button* b = button(v->innerContainer(), {500, 50}, heard);  // world x 550..650: outside the window
    b->setSwallowTouches(false);
    // The point (560, 150) lies on the button but beyond the window's right edge at 500, so only
    // clipping can make the touch miss.
    touch(TouchPhase::Began, {560, 150});
    touch(TouchPhase::Ended, {560, 150});
    EXPECT_TRUE(heard.empty());
    v->scrollToPercentHorizontal(100.0f * 200 / 600, 0, false);  // container at -200: button at 350..450
    touch(TouchPhase::Began, {400, 150});
    touch(TouchPhase::Ended, {400, 150});
    EXPECT_EQ(heard, (Phases{TouchPhase::Began, TouchPhase::Ended}));
}

TEST_F(WidgetTest, DraggingPastTheThresholdScrollsAndCancelsTheButton) {
    for (const bool swallow : {true, false}) {
        eng::ScrollView* v = strip();
        Phases heard;
        eng::Button* b = button(v->innerContainer(), {50, 50}, heard);  // world 100..200 x 125..175
        b->setSwallowTouches(swallow);
        touch(TouchPhase::Began, {150, 150});
        touch(TouchPhase::Moved, {145, 150});  // a wobble of 5 does not scroll
        EXPECT_EQ(innerX(v), 0);
        EXPECT_FALSE(v->isDragging());
        // Now 20 from the start, the finger is past the threshold. That distance is used up in
        // starting the drag, so x counts from 130, and the next move to 100 gives -30 and not -50.
        touch(TouchPhase::Moved, {130, 150});
        EXPECT_TRUE(v->isDragging());
        touch(TouchPhase::Moved, {100, 150});
        EXPECT_EQ(innerX(v), -30) << "follows the finger from where the drag began";
        touch(TouchPhase::Ended, {100, 150});
        // The wobble is reported as Moved, the start of the drag as Cancelled, and then nothing
        // more, not even for the lift.
        EXPECT_EQ(heard, (Phases{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Cancelled}))
            << "swallow " << swallow;
        EXPECT_FALSE(v->isDragging());
        EXPECT_EQ(innerX(v), -30);
        v->removeFromParent();
    }
}

TEST_F(WidgetTest, DragStopsAtTheEndsUnlessItBounces) {
    for (const bool bounce : {false, true}) {
        eng::ScrollView* v = strip();
        v->setBounceEnabled(bounce);
        touch(TouchPhase::Began, {300, 150});
        touch(TouchPhase::Moved, {320, 150});
        touch(TouchPhase::Moved, {420, 150});  // 100 to the right, past the left end
        // Without bounce the container stops at 0. With it, the 100 units past the end count half,
        // giving 50.
        EXPECT_EQ(innerX(v), bounce ? 50 : 0) << "bounce " << bounce;
        touch(TouchPhase::Ended, {420, 150});
        frames(20);  // springs back within a third of a second
        EXPECT_EQ(innerX(v), 0) << "bounce " << bounce;
        v->removeFromParent();
    }
}

TEST_F(WidgetTest, DragIsMeasuredInTheViewsOwnSpace) {
    eng::Node* squeezed = eng::Node::create();
    squeezed->setScale(0.5f, 1);
    scene->addChild(squeezed);
    eng::ScrollView* v = eng::ScrollView::create({400, 100});
    v->setInnerContainerSize({1000, 100});
    squeezed->addChild(v);
    // At half width the view covers x 0..200 in design space, so the touch starts inside it.
    touch(TouchPhase::Began, {100, 50});
    touch(TouchPhase::Moved, {80, 50});
    touch(TouchPhase::Moved, {30, 50});  // 50 design units = 100 units of the view
    EXPECT_EQ(innerX(v), -100);
    touch(TouchPhase::Ended, {30, 50});
}

TEST_F(WidgetTest, ViewWithTouchOffDoesNotScrollButItsButtonsWork) {
    eng::ScrollView* v = strip();
    v->setTouchEnabled(false);
    Phases heard;
    eng::Button* b = button(v->innerContainer(), {50, 50}, heard);
    b->setSwallowTouches(false);
    touch(TouchPhase::Began, {150, 150});
    // The button covers x 100..200 and edges count as inside, so this far move is still on it. It
    // would have started a drag if the view took touches.
    touch(TouchPhase::Moved, {100, 150});
    touch(TouchPhase::Moved, {150, 150});
    touch(TouchPhase::Ended, {150, 150});
    EXPECT_EQ(innerX(v), 0);
    EXPECT_EQ(heard, (Phases{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Moved, TouchPhase::Ended}));
}

TEST_F(WidgetTest, DragInterruptsAGlide) {
    eng::ScrollView* v = strip();
    v->scrollToPercentHorizontal(100, 2, true);
    // Half a second into a two-second glide, the view is still moving when the finger lands.
    frames(30);
    touch(TouchPhase::Began, {300, 150});
    touch(TouchPhase::Moved, {280, 150});
    // Read after the move of 20 has begun the drag. If the glide were merely overlaid and not
    // ended, the next 30 frames would carry x away from this value.
    const float held = innerX(v);
    frames(30);
    EXPECT_EQ(innerX(v), held);
    EXPECT_TRUE(v->isDragging());
    touch(TouchPhase::Ended, {280, 150});
}

// A finger held still on a button while the view glides under it taps that
// button: the lift is judged against where the button was when the touch
// began, not where the glide has carried it.
TEST_F(WidgetTest, StillFingerTapsTheButtonTheGlideCarriesAway) {
    // Both wobbles stay below the distance that starts a drag; the test above shows that even 5
    // does not.
    for (const float wobble : {0.0f, 4.0f}) {
        eng::ScrollView* v = strip();
        Phases heard;
        eng::Button* b = button(v->innerContainer(), {200, 50}, heard);  // world 250..350 x 125..175
        v->scrollToPercentHorizontal(100, 1, false);
        touch(TouchPhase::Began, {330, 150});
        // The glide covers 600 units in 60 frames, 10 a frame, so 20 frames carry the button from
        // 250..350 to about 50..150, well clear of the finger at 330.
        frames(20);  // the button has left the finger behind
        ASSERT_FALSE(b->worldBox().containsPoint({330, 150}));
        // Even with the wobble, x 334 is within the 250..350 the button covered when the touch
        // began, so it stays highlighted and the lift counts as Ended.
        touch(TouchPhase::Moved, {330 + wobble, 150});
        EXPECT_TRUE(b->isHighlighted()) << "wobble " << wobble;
        touch(TouchPhase::Ended, {330 + wobble, 150});
        EXPECT_EQ(heard, (Phases{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended}))
            << "wobble " << wobble;
        v->removeFromParent();
    }
}

}  // namespace
