/*
 * Checks that a render texture keeps what it is told to draw as a list of stamps rather than as
 * pixels. The tests build sprites with picture(), pass a node to draw(), and read the picture
 * name, size, transform, colour and blend back from stamps(). Drawing appends to that list, while
 * clear() empties it and raises the generation number. All positions are worked out from the size
 * of the sample picture, so another picture would change the expected numbers.
 */
#include "tests/engine/media_fixture.h"

namespace {

using enginetest::EngineTest;

class RenderTextureTest : public EngineTest {
protected:
    // The sample picture is 100 x 50.
    static eng::Sprite* picture(eng::Vec2 at, int z = 0) {
        eng::Sprite* s = eng::Sprite::create("media_button.png");
        s->setPosition(at);
        s->setLocalZOrder(z);
        return s;
    }
    // A stamp's transform maps the picture's own coordinates to the texture, so (0, 0) gives its
    // lower-left corner.
    static eng::Vec2 corner(const eng::Stamp& s) { return s.transform.apply({0, 0}); }
};

TEST_F(RenderTextureTest, IsAnOffScreenPictureOfItsSize) {
    auto* texture = eng::RenderTexture::create(1024, 768);
    EXPECT_EQ(texture->pixelWidth(), 1024);
    EXPECT_EQ(texture->pixelHeight(), 768);
    EXPECT_EQ(texture->contentSize(), eng::Size(1024, 768));
    EXPECT_EQ(texture->anchorPoint(), eng::Vec2(0.5f, 0.5f));
    EXPECT_TRUE(texture->stamps().empty());
}

TEST_F(RenderTextureTest, ClearEmptiesItAndStartsANewGeneration) {
    auto* texture = eng::RenderTexture::create(64, 64);
    // Only the difference matters, so the starting number is left open. The draw below must not
    // raise it, or the clear would end at first + 2.
    const unsigned first = texture->generation();
    texture->draw(picture({32, 32}));
    ASSERT_EQ(texture->stamps().size(), 1u);
    texture->clear({0, 0, 0, 0});
    EXPECT_TRUE(texture->stamps().empty());
    EXPECT_EQ(texture->generation(), first + 1);
    // Clearing a texture that is already empty counts as well.
    texture->clear({1, 0.5f, 0, 1});
    EXPECT_EQ(texture->clearColor(), (eng::Color4{1, 0.5f, 0, 1}));
    EXPECT_EQ(texture->generation(), first + 2);
}

TEST_F(RenderTextureTest, DrawRecordsTheVisibleSubtreeInDrawingOrder) {
    eng::Node* group = eng::Node::create();
    group->setPosition(100, 200);
    eng::Sprite* behind = picture({0, 0}, -1);
    eng::Sprite* front = picture({10, 0}, 2);
    eng::Sprite* middle = picture({20, 0}, 0);
    eng::Node* hidden = eng::Node::create();
    hidden->setVisible(false);
    // This child is visible itself, so only its parent's flag can keep it out: a hidden node cuts
    // off its whole subtree.
    hidden->addChild(picture({30, 0}));
    // Added in an order that differs from the z order, so the stamps can only come out as -1, 0, 2
    // if draw() sorts the children.
    group->addChild(front);
    group->addChild(hidden);
    group->addChild(middle);
    group->addChild(behind);
    eng::Sprite* missing = eng::Sprite::create("absent.png");  // 0 x 0: nothing to stamp
    group->addChild(missing);

    auto* texture = eng::RenderTexture::create(1024, 768);
    texture->draw(group);
    const auto& stamps = texture->stamps();
    ASSERT_EQ(stamps.size(), 3u);
    // The lower-left corner of each picture: group place + own place - half its size.
    EXPECT_EQ(corner(stamps[0]), eng::Vec2(50, 175));
    EXPECT_EQ(corner(stamps[1]), eng::Vec2(70, 175));
    EXPECT_EQ(corner(stamps[2]), eng::Vec2(60, 175));
    for (const eng::Stamp& s : stamps) {
        EXPECT_EQ(s.picture, "media_button.png");
        EXPECT_EQ(s.size, eng::Size(100, 50));
        EXPECT_EQ(s.textureRect, eng::Rect(0, 0, 100, 50));
    }
}

TEST_F(RenderTextureTest, StampsUseTheNodesWorldTransform) {
    eng::Node* layer = eng::Node::create();
    layer->setScale(0.8f, 1);
    eng::Sprite* brush = picture({500, 400});
    brush->setRotation(90);
    brush->setScale(2);
    layer->addChild(brush);
    auto* texture = eng::RenderTexture::create(1024, 768);
    // Only the brush is passed, yet the layer's scale has to show in the stamp, so the transform
    // must take in the parents that are not drawn.
    texture->draw(brush);
    ASSERT_EQ(texture->stamps().size(), 1u);
    const eng::Affine& t = texture->stamps()[0].transform;
    const eng::Affine expected = brush->nodeToWorldTransform();
    EXPECT_FLOAT_EQ(t.a, expected.a);
    EXPECT_FLOAT_EQ(t.b, expected.b);
    EXPECT_FLOAT_EQ(t.c, expected.c);
    EXPECT_FLOAT_EQ(t.d, expected.d);
    EXPECT_FLOAT_EQ(t.tx, expected.tx);
    EXPECT_FLOAT_EQ(t.ty, expected.ty);
    // The centre of the picture lands at the brush's place, squeezed by the layer.
    const eng::Vec2 centre = t.apply({50, 25});
    // 500 * 0.8 = 400, while y keeps its 400. The brush's own turn and scale work around its
    // centre and do not move it.
    EXPECT_NEAR(centre.x, 400, 1e-3);
    EXPECT_NEAR(centre.y, 400, 1e-3);
}

TEST_F(RenderTextureTest, StampsKeepOpacityColourAndBlend) {
    eng::Sprite* brush = picture({10, 10});
    brush->setBlend(eng::Blend::Multiply);
    brush->setOpacity(128);
    brush->setColor({255, 0, 10});
    auto* texture = eng::RenderTexture::create(64, 64);
    texture->draw(brush);
    texture->draw(picture({20, 20}));
    ASSERT_EQ(texture->stamps().size(), 2u);
    const eng::Stamp& first = texture->stamps()[0];
    EXPECT_EQ(first.blend, eng::Blend::Multiply);
    EXPECT_EQ(first.opacity, 128);
    EXPECT_EQ(first.color, (eng::Color3{255, 0, 10}));
    // The second picture has to come out with its own blend: the settings belong to each stamp and
    // do not carry over from the one before.
    EXPECT_EQ(texture->stamps()[1].blend, eng::Blend::Normal);
}

TEST_F(RenderTextureTest, MirroredSpriteIsMirroredWithinItsRectangle) {
    eng::Sprite* s = picture({50, 25});
    s->setFlippedX(true);
    auto* texture = eng::RenderTexture::create(100, 50);
    texture->draw(s);
    const eng::Affine& t = texture->stamps()[0].transform;
    // Centred at (50, 25), the picture covers 0 to 100 across, and the mirrored x is 100 - x. The
    // flip is part of the transform, and the area covered stays the same.
    EXPECT_EQ(t.apply({0, 0}), eng::Vec2(100, 0));  // the picture's left edge drawn on the right
    EXPECT_EQ(t.apply({100, 50}), eng::Vec2(0, 50));
}

TEST_F(RenderTextureTest, InvisibleNodeDrawsNothing) {
    eng::Sprite* s = picture({0, 0});
    s->setVisible(false);
    auto* texture = eng::RenderTexture::create(64, 64);
    texture->draw(s);
    // A null node is accepted and adds nothing.
    texture->draw(nullptr);
    EXPECT_TRUE(texture->stamps().empty());
}

}  // namespace
