// The play area on a target of any size: the layout's shape, centred, the
// scene's own backgrounds in the margins as far as they reach, and touches
// mapped back through the same transform.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "backends/draw/SceneRenderer.h"
#include "backends/draw/SurfaceTarget.h"
#include "backends/draw/Viewport.h"
#include "tests/backends/render_fixture.h"

namespace rendertest {
namespace {

constexpr eng::Size kDesign{1024, 768};

struct FitCase {
    const char* name;
    eng::Size layout;
    int width, height;
    win::PixelRect play;
};

constexpr FitCase kFits[] = {
    {"SameSize", {1024, 768}, 1024, 768, {0, 0, 1024, 768}},
    {"SameShapeLarger", {1024, 768}, 2048, 1536, {0, 0, 2048, 1536}},
    {"FourThreeIn1280x720", {1024, 768}, 1280, 720, {160, 0, 960, 720}},
    {"FourThreeInSquare", {1024, 768}, 700, 700, {0, 87, 700, 525}},
    {"FourThreeInTall", {1024, 768}, 600, 1000, {0, 275, 600, 450}},
    {"WideIn1280x720", {1280, 720}, 1280, 720, {0, 0, 1280, 720}},
    {"WideInSquare", {1280, 720}, 700, 700, {0, 153, 700, 394}},
    {"WideIn4000x3000", {1280, 720}, 4000, 3000, {0, 375, 4000, 2250}},
    {"WideInFullHd", {1280, 720}, 1920, 1080, {0, 0, 1920, 1080}},
    {"NoLayoutFillsTheTarget", {0, 0}, 700, 700, {0, 0, 700, 700}},
};

void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class ViewportFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(ViewportFit, PlayAreaKeepsTheLayoutsShapeCentred) {
    const FitCase& c = GetParam();
    const win::Viewport view = win::Viewport::fit(c.layout, kDesign, c.width, c.height);
    EXPECT_EQ(view.play.x, c.play.x);
    EXPECT_EQ(view.play.y, c.play.y);
    EXPECT_EQ(view.play.w, c.play.w);
    EXPECT_EQ(view.play.h, c.play.h);

    // The transform puts the design area's corners on the play area's.
    const eng::Affine toPixels = view.designToPixels();
    const eng::Vec2 lowerLeft = toPixels.apply({0, 0}), upperRight = toPixels.apply({1024, 768});
    EXPECT_FLOAT_EQ(lowerLeft.x, float(c.play.x));
    EXPECT_FLOAT_EQ(lowerLeft.y, float(c.play.y + c.play.h));
    EXPECT_FLOAT_EQ(upperRight.x, float(c.play.x + c.play.w));
    EXPECT_FLOAT_EQ(upperRight.y, float(c.play.y));

    // A touch where a point is drawn lands on that point, and a touch beside
    // the play area lands nowhere.
    for (const eng::Vec2 design : {eng::Vec2{512, 384}, eng::Vec2{512, 140}, eng::Vec2{75, 622}}) {
        const std::optional<eng::Vec2> back = view.toDesign(toPixels.apply(design));
        ASSERT_TRUE(back.has_value()) << design.x << ", " << design.y;
        EXPECT_NEAR(back->x, design.x, 0.01f);
        EXPECT_NEAR(back->y, design.y, 0.01f);
    }
    if (c.play.x > 0 || c.play.y > 0) {
        const eng::Vec2 beside = c.play.x > 0 ? eng::Vec2{c.play.x / 2.0f, c.height / 2.0f}
                                              : eng::Vec2{c.width / 2.0f, c.play.y / 2.0f};
        EXPECT_FALSE(view.toDesign(beside).has_value());
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ViewportFit, ::testing::ValuesIn(kFits),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ViewportClamp, ATouchStrayingOutOfThePlayAreaStaysOnItsEdge) {
    const win::Viewport view = win::Viewport::fit({1024, 768}, kDesign, 1280, 720);
    const eng::Vec2 left = view.toDesignClamped({10, 360}), below = view.toDesignClamped({640, 900});
    EXPECT_FLOAT_EQ(left.x, 0);
    EXPECT_NEAR(left.y, 384, 0.01f);
    EXPECT_NEAR(below.x, 512, 0.01f);
    EXPECT_FLOAT_EQ(below.y, 0);
}

TEST(FitInside, ShrinksToTheRoomKeepingTheShape) {
    struct Case { eng::Size wanted, room, fitted; };
    const Case kCases[] = {
        {{4000, 3000}, {1904, 1016}, {1355, 1016}},
        {{1024, 768}, {1904, 1016}, {1024, 768}},
        {{3000, 1000}, {1500, 1000}, {1500, 500}},
    };
    for (const Case& c : kCases) {
        const eng::Size got = win::fitInside(c.wanted, c.room);
        EXPECT_EQ(got.width, c.fitted.width) << c.wanted.width << "x" << c.wanted.height;
        EXPECT_EQ(got.height, c.fitted.height) << c.wanted.width << "x" << c.wanted.height;
    }
}

// The design area's white sheet with 128 units of bleed at each side (as the
// scenes' backgrounds have), a red square in the middle and a blue one
// waiting off-screen at the left, drawn at 1600 x 768 for a 1024 x 768
// layout: the play area stands at x 288 to 1312.
class RenderViewport : public RenderFixture {};

TEST_F(RenderViewport, MarginsShowTheBackgroundsBleedThenBlack) {
    sprite(picture("bleed.png", 1280, 768, kWhite), {512, 384}, nullptr, -1);
    sprite(picture("square.png", 100, 100, kRed), {512, 384});
    sprite(picture("waiting.png", 60, 60, kBlue), {-60, 384});
    eng::Director::instance().runWithScene(scene_.get());

    win::BitmapPtr frame = win::makeBitmap(1600, 768);
    ASSERT_TRUE(frame);
    win::SurfaceTarget target(frame.get());
    win::SceneRenderer renderer(target);
    renderer.setLayout({1024, 768});
    renderer.draw(scene_.get());

    auto pixel = [&frame](int x, int y) {
        const uint32_t argb = win::bitmapRow(*frame, y)[x];
        return Rgba{uint8_t(argb >> 16), uint8_t(argb >> 8), uint8_t(argb), uint8_t(argb >> 24)};
    };
    EXPECT_EQ(pixel(800, 384), kRed);                  // the middle
    EXPECT_EQ(pixel(800 - 49, 384), kRed);             // a square stays square:
    EXPECT_EQ(pixel(800 + 49, 384), kRed);             // 100 pixels across
    EXPECT_EQ(pixel(800, 384 - 49), kRed);             // and 100 down
    EXPECT_EQ(pixel(800 - 52, 384), kWhite);
    EXPECT_EQ(pixel(800, 384 + 52), kWhite);
    EXPECT_EQ(pixel(288 - 60, 384), kWhite);           // what waits off-screen stays unseen
    EXPECT_EQ(pixel(288 - 100, 384), kWhite);          // the bleed, left of the play area
    EXPECT_EQ(pixel(1312 + 100, 384), kWhite);         // and right of it
    EXPECT_EQ(pixel(288 - 140, 384), kBlack);          // beyond the bleed
    EXPECT_EQ(pixel(1312 + 140, 384), kBlack);
}

}  // namespace
}  // namespace rendertest
