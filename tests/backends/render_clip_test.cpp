// Scroll views show their content only through their window.
#include "tests/backends/render_fixture.h"

namespace rendertest {
namespace {

// These tests give scroll views content that runs past their window, draw the scene with the
// fixture's render(), and read the frame back as single pixels or as the box around all that is
// not black. Design units equal pixels on the default surface, so the expected boxes can be worked
// out from the positions alone.
class RenderClip : public RenderBoth {};

TEST_P(RenderClip, ContentOutsideTheViewIsHidden) {
    eng::ScrollView* view = eng::ScrollView::create({200, 100});
    view->setPosition(300, 200);
    view->setInnerContainerSize({800, 100});
    scene_->addChild(view);
    // A strip far wider than the view, running out on both sides.
    eng::Sprite* strip = eng::Sprite::create(picture("red.png", 10, 10, kRed));
    // The picture becomes 800 by 100 and, centred on x = 100, runs from -300 to 500 in the view,
    // whose window covers only 0 to 200.
    strip->setScale(80, 10);
    strip->setPosition(100, 50);
    view->addContent(strip);

    const win::Pixels frame = render();

    const PaintedBox drawn = painted(frame);
    ASSERT_TRUE(drawn.any);
    EXPECT_EQ(drawn.box, (eng::Rect{300, 200, 200, 100}));
    EXPECT_EQ(at(frame, 301, 201), kRed);
    EXPECT_EQ(at(frame, 499, 299), kRed);
}

TEST_P(RenderClip, ClipFollowsTheViewAndEndsWithIt) {
    eng::Node* shifted = eng::Node::create();
    shifted->setPosition(100, 50);
    scene_->addChild(shifted);
    eng::ScrollView* view = eng::ScrollView::create({100, 100});
    view->setPosition(200, 200);
    shifted->addChild(view);
    const std::string red = picture("red.png", 300, 300, kRed);
    // Centred on the view's corner, the picture covers (150, 100) to (450, 400) on screen, so both
    // black probes below fall on it and only the clip can hide them.
    eng::Sprite* inside = eng::Sprite::create(red);
    view->addContent(inside);
    // A sibling drawn after the view is not clipped.
    sprite(picture("green.png", 40, 40, kGreen), {800, 600});

    const win::Pixels frame = render();

    EXPECT_EQ(at(frame, 350, 300), kRed);   // in the window at (300, 250)-(400, 350)
    EXPECT_EQ(at(frame, 290, 300), kBlack);
    EXPECT_EQ(at(frame, 350, 360), kBlack);
    EXPECT_EQ(at(frame, 800, 600), kGreen);
}

TEST_P(RenderClip, NestedViewsShowOnlyWhereBothDo) {
    eng::ScrollView* outer = eng::ScrollView::create({200, 200});
    outer->setPosition(100, 100);
    scene_->addChild(outer);
    eng::ScrollView* inner = eng::ScrollView::create({200, 200});
    inner->setPosition(100, 100);  // overlaps the outer window's upper right quarter
    outer->addContent(inner);
    eng::Sprite* big = eng::Sprite::create(picture("red.png", 10, 10, kRed));
    // At 1000 units wide it overfills both windows. The outer one spans 100 to 300 and the inner
    // one 200 to 400, which leaves 200 to 300 on both axes.
    big->setScale(100);
    inner->addContent(big);

    const PaintedBox drawn = painted(render());

    ASSERT_TRUE(drawn.any);
    EXPECT_EQ(drawn.box, (eng::Rect{200, 200, 100, 100}));
}

TEST_P(RenderClip, ScrollingMovesContentUnderTheWindow) {
    eng::ScrollView* view = eng::ScrollView::create({100, 100});
    view->setPosition(100, 100);
    view->setInnerContainerSize({300, 100});
    scene_->addChild(view);
    eng::Sprite* right = eng::Sprite::create(picture("green.png", 100, 100, kGreen));
    right->setPosition(250, 50);  // the right end of the strip
    view->addContent(right);

    EXPECT_FALSE(painted(render()).any);
    // The view scrolls by 300 - 100 = 200, bringing the picture from 200-300 of the strip to 0-100
    // of the window.
    view->jumpToRight();
    EXPECT_EQ(painted(render()).box, (eng::Rect{100, 100, 100, 100}));
}

RENDER_BOTH_WAYS(RenderClip);

}  // namespace
}  // namespace rendertest
