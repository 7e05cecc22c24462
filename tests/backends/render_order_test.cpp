// What shows through what: opacity, tint, drawing order and visibility.
#include "tests/backends/render_fixture.h"

namespace rendertest {
namespace {

// Stacks small flat-coloured pictures and reads the pixels where they overlap, so the colour found
// tells which one won or how they mixed. Blended results are compared with a tolerance of one step
// for rounding, while plain stacking must match exactly. A child's position counts from its
// parent's lower left corner, which is where the probe points for children come from. Tests that
// loop over cases clear the scene first, or spread the cases out side by side.
class RenderOrder : public RenderBoth {};

struct OpacityCase {
    int opacity;
    uint8_t over_white;  // a black picture at that opacity over white
};

// Black adds nothing, so what remains is white's share, 255 - opacity: 128 leaves 127 and 64
// leaves 191.
constexpr OpacityCase kOpacities[] = {{255, 0}, {128, 127}, {64, 191}, {0, 255}};

TEST_P(RenderOrder, OpacityBlendsOverWhatIsBelow) {
    whiteBackground();
    const std::string black = picture("black.png", 40, 40, kBlack);
    for (std::size_t i = 0; i < std::size(kOpacities); ++i)
        sprite(black, {100.0f + 100 * i, 400})->setOpacity(kOpacities[i].opacity);

    const win::Pixels frame = render();

    for (std::size_t i = 0; i < std::size(kOpacities); ++i) {
        const uint8_t v = kOpacities[i].over_white;
        EXPECT_TRUE(near(at(frame, 100.0f + 100 * i, 400), {v, v, v, 255}, 1))
            << "opacity " << kOpacities[i].opacity;
    }
}

TEST_P(RenderOrder, HalfTransparentStripIsEvenFromTopToBottom) {
    // Every row once: none left out or blended twice, wherever the picture
    // is cut into parts to be drawn.
    whiteBackground();
    eng::Sprite* strip = sprite(picture("black.png", 40, 40, kBlack), {500, 384});
    // 40 * 19.2 = 768, the full height of the frame, so no row may be left out.
    strip->setScale(1, 768.0f / 40);
    // Half a degree shifts the strip's ends sideways by about 3 units, well within its half width
    // of 20, so column 500 stays inside it from top to bottom.
    strip->setRotation(0.5f);  // a slightly turned one too
    strip->setOpacity(128);
    sprite(picture("black.png", 40, 40, kBlack), {700, 384})->setScale(1, 768.0f / 40);
    // The last child is the strip just added, as siblings of equal z keep their order of arrival.
    scene_->children().back()->setOpacity(128);

    const win::Pixels frame = render();

    for (int y = 0; y < frame.height; ++y) {
        // One blend gives 127; a row left out would read 255 and one blended twice about 63.
        ASSERT_TRUE(near(frame.at(700, y), {127, 127, 127, 255}, 1)) << "upright, row " << y;
        ASSERT_TRUE(near(frame.at(500, y), {127, 127, 127, 255}, 1)) << "turned, row " << y;
    }
}

TEST_P(RenderOrder, OpacityDoesNotReachChildren) {
    whiteBackground();
    const std::string black = picture("black.png", 40, 40, kBlack);
    eng::Sprite* faded = sprite(black, {300, 300});
    faded->setOpacity(128);
    sprite(black, {100, 20}, faded);  // beside its parent, at full opacity

    const win::Pixels frame = render();

    EXPECT_TRUE(near(at(frame, 300, 300), {127, 127, 127, 255}, 1));
    // The parent's lower left corner is at (280, 280), so the child's centre is at (380, 300),
    // clear of the parent.
    EXPECT_EQ(at(frame, 300 - 20 + 100, 300 - 20 + 20), kBlack);
}

TEST_P(RenderOrder, ColourTintMultipliesThePicture) {
    const std::string grey = picture("grey.png", 40, 40, {200, 200, 200, 255});
    sprite(grey, {300, 300})->setColor({255, 128, 0});
    // The same picture without a tint shows that the colour belongs to the sprite and not to the
    // shared picture.
    sprite(grey, {500, 300});

    const win::Pixels frame = render();

    // Each channel is picture * tint / 255, so green is 200 * 128 / 255, about 100.
    EXPECT_TRUE(near(at(frame, 300, 300), {200, 100, 0, 255}, 1));
    EXPECT_EQ(at(frame, 500, 300), (Rgba{200, 200, 200, 255}));
}

struct ZCase {
    int childZ;
    Rgba centre;  // the parent is blue, the smaller child red, both centred
};

constexpr ZCase kZCases[] = {{-1, kBlue}, {-20, kBlue}, {0, kRed}, {1, kRed}};

TEST_P(RenderOrder, ChildrenBelowZeroDrawUnderTheirParent) {
    for (const ZCase& c : kZCases) {
        scene_->removeAllChildren();
        eng::Sprite* parent = sprite(picture("blue.png", 100, 100, kBlue), {512, 384});
        // (50, 50) is the middle of the 100 by 100 parent, so both pictures cover the probed
        // centre and only z decides.
        sprite(picture("red.png", 50, 50, kRed), {50, 50}, parent, c.childZ);

        EXPECT_EQ(at(render(), 512, 384), c.centre) << "child z " << c.childZ;
    }
}

TEST_P(RenderOrder, SiblingsDrawByZThenArrival) {
    const std::string red = picture("red.png", 50, 50, kRed);
    const std::string blue = picture("blue.png", 50, 50, kBlue);
    const std::string green = picture("green.png", 50, 50, kGreen);
    eng::Sprite* high = sprite(red, {200, 200}, nullptr, 5);
    sprite(blue, {200, 200}, nullptr, 1);
    eng::Sprite* same1 = sprite(blue, {400, 200}, nullptr, 2);
    sprite(green, {400, 200}, nullptr, 2);

    // At x = 200 red wins by z 5 over 1 although it was added first; at x = 400 both have z 2 and
    // the later green wins.
    EXPECT_EQ(at(render(), 200, 200), kRed);
    EXPECT_EQ(at(render(), 400, 200), kGreen);

    // A new z, even the same one, comes after the siblings already there.
    same1->setLocalZOrder(2);
    // Red drops from 5 to 0, below the blue picture's 1.
    high->setLocalZOrder(0);
    const win::Pixels frame = render();
    EXPECT_EQ(at(frame, 400, 200), kBlue);
    EXPECT_EQ(at(frame, 200, 200), kBlue);
}

TEST_P(RenderOrder, AnInvisibleParentHidesItsWholeSubtree) {
    const std::string red = picture("red.png", 40, 40, kRed);
    eng::Sprite* hidden = sprite(red, {200, 200});
    sprite(red, {100, 20}, hidden);  // visible itself, at (280, 200)
    hidden->setVisible(false);
    eng::Sprite* shown = sprite(red, {600, 200});
    // The reverse case: a hidden child leaves its parent showing.
    sprite(red, {100, 20}, shown)->setVisible(false);

    const win::Pixels frame = render();

    EXPECT_EQ(at(frame, 200, 200), kBlack);
    EXPECT_EQ(at(frame, 280, 200), kBlack);
    EXPECT_EQ(at(frame, 600, 200), kRed);
    EXPECT_EQ(at(frame, 680, 200), kBlack);
}

TEST_P(RenderOrder, MissingOrBrokenPicturesDrawNothing) {
    std::ofstream(folder_ / "broken.png") << "not a picture at all";
    sprite("absent.png", {200, 200});
    eng::Sprite* broken = sprite("broken.png", {400, 400});
    broken->setContentSize({50, 50});  // even with a size of its own
    // Added after the two bad pictures, so it also shows that drawing carries on past them.
    eng::Sprite* later = sprite(picture("red.png", 40, 40, kRed), {600, 600});

    const win::Pixels frame = render();

    EXPECT_EQ(at(frame, 400, 400), kBlack);
    EXPECT_EQ(at(frame, 600, 600), kRed);
    const PaintedBox drawn = painted(frame);
    // The painted box matches this one sprite exactly, which covers the absent picture at (200,
    // 200) too, though it has no probe of its own.
    EXPECT_EQ(drawn.box, later->worldBox());
}

RENDER_BOTH_WAYS(RenderOrder);

}  // namespace
}  // namespace rendertest
