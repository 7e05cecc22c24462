// Frames drawn one after another on the same surface: each starts black
// wherever nothing of its own is drawn, whatever the frame before held.
#include "tests/backends/render_fixture.h"

namespace rendertest {
namespace {

class RenderFrames : public RenderFixture {
protected:
    // Two frames on one view, the white sheet covering the first whole and
    // then changed by `move`; the second frame.
    win::Pixels secondFrame(const std::function<void(eng::Sprite*)>& move) {
        eng::Sprite* sheet = whiteBackground();
        win::OffscreenView view({1024, 768});
        EXPECT_TRUE(view.ok()) << view.error();
        view.draw(scene_.get());
        EXPECT_EQ(at(view.read(), 5, 5), kWhite);
        move(sheet);
        view.draw(scene_.get());
        return view.read();
    }
};

TEST_F(RenderFrames, WhatAMovedBackgroundNoLongerCoversIsBlack) {
    const win::Pixels frame = secondFrame([](eng::Sprite* sheet) { sheet->setPosition(712, 484); });
    EXPECT_EQ(painted(frame).box, (eng::Rect{200, 100, 824, 668}));
    EXPECT_EQ(at(frame, 199.5f, 400), kBlack);
    EXPECT_EQ(at(frame, 600, 99.5f), kBlack);
    EXPECT_EQ(at(frame, 200.5f, 100.5f), kWhite);
}

TEST_F(RenderFrames, ABackgroundThatDrawsNothingLeavesTheFrameBlack) {
    for (const auto& shrink : std::vector<std::function<void(eng::Sprite*)>>{
             [](eng::Sprite* s) { s->setScale(0, 16); },
             [](eng::Sprite* s) { s->setScale(16, 0); },
             [](eng::Sprite* s) { s->setVisible(false); },
         }) {
        scene_->removeAllChildren();
        const win::Pixels frame = secondFrame(shrink);
        EXPECT_FALSE(painted(frame).any);
    }
}

TEST_F(RenderFrames, ATurnedBackgroundLeavesItsCornersBlack) {
    const win::Pixels frame = secondFrame([](eng::Sprite* sheet) { sheet->setRotation(10); });
    EXPECT_EQ(at(frame, 2, 2), kBlack);
    EXPECT_EQ(at(frame, 1021, 765), kBlack);
    EXPECT_EQ(at(frame, 512, 384), kWhite);
}

}  // namespace
}  // namespace rendertest
