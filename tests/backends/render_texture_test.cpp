// Render textures: stamps painted into their own pixels, multiplying brushes,
// and only new stamps painted from one frame to the next.
#include "tests/backends/render_fixture.h"

namespace rendertest {
namespace {

constexpr Rgba kPaint{200, 100, 50, 255};
constexpr Rgba kGrey{128, 128, 128, 255};

class RenderTextures : public RenderBoth {
protected:
    // A paint layer over the whole design area, as the game uses one.
    eng::RenderTexture* paintLayer(eng::Color4 clearTo) {
        eng::RenderTexture* layer = eng::RenderTexture::create(1024, 768);
        layer->setPosition(512, 384);
        layer->clear(clearTo);
        scene_->addChild(layer, 3);
        return layer;
    }

    // Stamps a picture into the layer at a design point, as a loose sprite.
    void stamp(eng::RenderTexture* layer, const std::string& file, eng::Vec2 at,
               eng::Blend blend = eng::Blend::Normal) {
        eng::Sprite* brush = eng::Sprite::create(file);
        brush->setPosition(at);
        brush->setBlend(blend);
        layer->draw(brush);
    }

    // 60 x 60: white with a grey 20 x 20 middle.
    std::string greyBrush() {
        return picture("brush.png", 60, 60, [](int x, int y) {
            return x >= 20 && x < 40 && y >= 20 && y < 40 ? kGrey : kWhite;
        });
    }
};

TEST_P(RenderTextures, ShowsItsPixelsWhereTheNodeStands) {
    eng::RenderTexture* small = eng::RenderTexture::create(200, 100);
    small->setPosition(300, 300);
    small->clear({1, 0, 0, 1});
    scene_->addChild(small);

    const PaintedBox drawn = painted(render());

    ASSERT_TRUE(drawn.any);
    EXPECT_EQ(drawn.box, (eng::Rect{200, 250, 200, 100}));
}

TEST_P(RenderTextures, MultiplyingBrushDarkensAndLeavesWhiteWhite) {
    eng::RenderTexture* layer = paintLayer({1, 1, 1, 1});
    eng::Sprite* block = eng::Sprite::create(picture("paint.png", 100, 100, kPaint));
    block->setPosition(300, 300);  // covers 250..350
    layer->draw(block);
    stamp(layer, greyBrush(), {350, 300}, eng::Blend::Multiply);  // straddles the block's right edge

    const win::Pixels frame = render();

    EXPECT_TRUE(near(at(frame, 345, 300), {100, 50, 25, 255}, 1));  // grey over paint
    EXPECT_TRUE(near(at(frame, 355, 300), kGrey, 1));               // grey over white
    EXPECT_EQ(at(frame, 325, 300), kPaint);                         // white over paint
    EXPECT_EQ(at(frame, 375, 300), kWhite);                         // white over white
    EXPECT_EQ(at(frame, 200, 300), kWhite);                         // untouched
}

TEST_P(RenderTextures, TransparentPartsOfAMultiplyingBrushOpenTheLayer) {
    // The scene below the layer is green; the layer is painted white over it.
    sprite(picture("green.png", 64, 48, kGreen), {512, 384}, nullptr, 1)->setScale(16);
    eng::RenderTexture* layer = paintLayer({1, 1, 1, 1});
    const std::string hole = picture("hole.png", 40, 40, [](int x, int y) {
        return x >= 10 && x < 30 && y >= 10 && y < 30 ? kClear : kWhite;
    });
    stamp(layer, hole, {600, 600}, eng::Blend::Multiply);

    const win::Pixels frame = render();

    EXPECT_EQ(at(frame, 600, 600), kGreen);
    EXPECT_EQ(at(frame, 585, 600), kWhite);
    EXPECT_EQ(at(frame, 100, 100), kWhite);
}

TEST_P(RenderTextures, MultiplyingSpriteOnScreenDarkensTheScene) {
    whiteBackground();
    sprite(picture("paint.png", 100, 100, kPaint), {300, 300});
    sprite(greyBrush(), {350, 300})->setBlend(eng::Blend::Multiply);

    const win::Pixels frame = render();

    EXPECT_TRUE(near(at(frame, 345, 300), {100, 50, 25, 255}, 1));
    EXPECT_TRUE(near(at(frame, 355, 300), kGrey, 1));
    EXPECT_EQ(at(frame, 325, 300), kPaint);
    EXPECT_EQ(at(frame, 375, 300), kWhite);
}

TEST_P(RenderTextures, EachStampIsPaintedOnceAcrossFrames) {
    eng::RenderTexture* layer = paintLayer({1, 1, 1, 1});
    stamp(layer, greyBrush(), {300, 300}, eng::Blend::Multiply);
    win::OffscreenView view({1024, 768}, drawing_);
    ASSERT_TRUE(view.ok()) << view.error();

    view.draw(scene_.get());
    view.draw(scene_.get());  // nothing new: a second multiply would give 64
    EXPECT_TRUE(near(at(view.read(), 300, 300), kGrey, 1));

    stamp(layer, greyBrush(), {600, 300}, eng::Blend::Multiply);
    view.draw(scene_.get());
    const win::Pixels frame = view.read();
    EXPECT_TRUE(near(at(frame, 300, 300), kGrey, 1));
    EXPECT_TRUE(near(at(frame, 600, 300), kGrey, 1));
}

TEST_P(RenderTextures, ClearingStartsThePixelsOver) {
    eng::RenderTexture* layer = paintLayer({1, 1, 1, 1});
    stamp(layer, picture("red.png", 40, 40, kRed), {300, 300});
    win::OffscreenView view({1024, 768}, drawing_);
    view.draw(scene_.get());
    ASSERT_EQ(at(view.read(), 300, 300), kRed);

    layer->clear({0, 0, 1, 1});
    stamp(layer, picture("green.png", 40, 40, kGreen), {600, 300});
    view.draw(scene_.get());
    const win::Pixels frame = view.read();

    EXPECT_EQ(at(frame, 300, 300), kBlue);
    EXPECT_EQ(at(frame, 600, 300), kGreen);
}

TEST_P(RenderTextures, ClearedToTransparentShowsWhatIsBelow) {
    sprite(picture("green.png", 64, 48, kGreen), {512, 384}, nullptr, 1)->setScale(16);
    eng::RenderTexture* layer = paintLayer({1, 1, 1, 1});
    win::OffscreenView view({1024, 768}, drawing_);
    view.draw(scene_.get());
    ASSERT_EQ(at(view.read(), 512, 384), kWhite);

    layer->clear({0, 0, 0, 0});
    view.draw(scene_.get());
    EXPECT_EQ(at(view.read(), 512, 384), kGreen);
}

RENDER_BOTH_WAYS(RenderTextures);

}  // namespace
}  // namespace rendertest
