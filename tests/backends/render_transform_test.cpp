// Where the renderer puts pictures: the whole node transform through parents.
#include "tests/backends/render_fixture.h"

namespace rendertest {
namespace {

// 40 x 20: the left half red, the right half green, so turns and mirrors show.
std::string halves(RenderFixture& f) {
    // Only the column decides the colour, so columns 0 to 19 are red and 20 to 39 green. The
    // result is the name to make a sprite from.
    return f.picture("halves.png", 40, 20, [](int x, int) { return x < 20 ? kRed : kGreen; });
}

class RenderTransform : public RenderBoth {
protected:
    // The qualified name is needed: inside the class, plain halves finds this member, which takes
    // no argument, and hides the free function.
    std::string halves() { return rendertest::halves(*this); }
};

TEST_P(RenderTransform, TurnedChildOfUnevenlyScaledParentLandsWhereTheTransformSays) {
    eng::Node* parent = eng::Node::create();
    parent->setPosition(512, 384);
    parent->setScale(2, 1);
    scene_->addChild(parent);
    // The parent's scale applies to the child's position too: 512 + 2 · 50 = 612, while y stays
    // 384.
    eng::Sprite* child = sprite(halves(), {50, 0}, parent);
    child->setRotation(90);

    const win::Pixels frame = render();

    // Turned first (40 x 20 becomes 20 x 40), then stretched by the parent: 40 x 40 about (612, 384).
    const PaintedBox drawn = painted(frame);
    ASSERT_TRUE(drawn.any);
    // The box tells the order of the steps. Stretching before turning would make 80 x 20 and then
    // 20 x 80, with edges at 602 and 622 instead of 592 and 632.
    EXPECT_NEAR(drawn.box.minX(), 592, 1);
    EXPECT_NEAR(drawn.box.maxX(), 632, 1);
    EXPECT_NEAR(drawn.box.minY(), 364, 1);
    EXPECT_NEAR(drawn.box.maxY(), 404, 1);
    // Clockwise: the picture's left (red) half now points up.
    EXPECT_EQ(at(frame, 612, 400), kRed);
    EXPECT_EQ(at(frame, 612, 368), kGreen);
    // These two points lie 4 units inside the left and right edges, so each colour is shown to
    // reach across the full stretched width.
    EXPECT_EQ(at(frame, 596, 384 + 10), kRed);
    EXPECT_EQ(at(frame, 628, 384 - 10), kGreen);
}

// Filled in by position, so the cases below depend on the order of these fields. {60, 0}, {0.5,
// 0.5}, 2, 1, 0, 90 is a child twice as wide, itself not turned, in a parent turned by 90.
struct Placement {
    const char* name;
    eng::Vec2 position, anchor{0.5f, 0.5f};
    float scaleX = 1, scaleY = 1, rotation = 0;
    float parentRotation = 0, parentScaleX = 1;
};
void PrintTo(const Placement& p, std::ostream* os) { *os << p.name; }

// Positions are in the parent, which stands at the window centre.
constexpr Placement kPlacements[] = {
    {"anchored at its lower left", {100, 100}, {0, 0}},
    {"anchored at its top right", {-200, -100}, {1, 1}},
    {"stretched unevenly", {-200, 200}, {0.5f, 0.5f}, 3, 0.5f},
    {"turned 45 degrees", {-150, 150}, {0.5f, 0.5f}, 1, 1, 45},
    {"turned upside down and shrunk", {200, -200}, {0.25f, 0.5f}, 0.5f, 2, 180},
    {"turned a little with a scaled parent", {100, 100}, {0.5f, 0.5f}, 1, 1, 10, 0, 2.5f},
    {"inside a turned parent", {60, 0}, {0.5f, 0.5f}, 2, 1, 0, 90},
    {"inside a squeezed parent", {-200, 100}, {0, 0}, 1, 1, 0, 0, 0.8f},
};

class RenderPlacement : public RenderFixture,
                        public ::testing::WithParamInterface<std::tuple<win::Drawing, Placement>> {
protected:
    // The way of drawing is the first half of the parameter, and is set before the base fixture
    // sets itself up.
    void SetUp() override {
        drawing_ = std::get<0>(GetParam());
        RenderFixture::SetUp();
    }
    std::string halves() { return rendertest::halves(*this); }
};

TEST_P(RenderPlacement, PaintedPixelsCoverTheWorldBox) {
    const Placement& p = std::get<1>(GetParam());
    eng::Node* parent = eng::Node::create();
    parent->setPosition(512, 384);
    parent->setRotation(p.parentRotation);
    parent->setScaleX(p.parentScaleX);
    scene_->addChild(parent);
    eng::Sprite* child = sprite(halves(), p.position, parent);
    child->setAnchorPoint(p.anchor);
    child->setScale(p.scaleX, p.scaleY);
    child->setRotation(p.rotation);

    const PaintedBox drawn = painted(render());

    ASSERT_TRUE(drawn.any);
    // The expected box comes from the node's own transform, so this checks that the renderer
    // agrees with the engine. Inside the parent turned by 90, the child at (60, 0) lands at (512,
    // 324), and its 80 x 20 becomes 20 x 80: x from 502 to 522, y from 284 to 364.
    const eng::Rect expected = child->worldBox();
    EXPECT_NEAR(drawn.box.minX(), expected.minX(), 1.5);
    EXPECT_NEAR(drawn.box.maxX(), expected.maxX(), 1.5);
    EXPECT_NEAR(drawn.box.minY(), expected.minY(), 1.5);
    EXPECT_NEAR(drawn.box.maxY(), expected.maxY(), 1.5);
}

INSTANTIATE_TEST_SUITE_P(Cases, RenderPlacement,
                         ::testing::Combine(::testing::ValuesIn(kDrawings), ::testing::ValuesIn(kPlacements)),
                         [](const auto& info) {
                             // The case name alone would repeat for each way of drawing, and
                             // GoogleTest needs names to be unique within a suite, so the
                             // drawing's name goes in front.
                             std::string name = drawingName({std::get<0>(info.param), info.index}) + "_" +
                                                std::get<1>(info.param).name;
                             // GoogleTest takes only letters, digits and underscores in a name, so
                             // the spaces are replaced. The cast matters because isalnum is
                             // undefined for negative values, which a plain char can hold.
                             for (char& c : name) if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

TEST_P(RenderTransform, LargeTurnedPictureShowsEachTexelWhereItBelongs) {
    // Red counts picture columns, green rows, so every pixel tells which
    // texel it shows. Turned and enlarged to 600 x 450, it is drawn in cells.
    const std::string ramp = picture("ramp.png", 240, 180, [](int x, int y) {
        // Columns reach 239 and rows 179, so both fit in a byte without wrapping and no two texels
        // share a colour.
        return Rgba{uint8_t(x), uint8_t(y), 128, 255};
    });
    eng::Sprite* big = sprite(ramp, {512, 384});
    big->setRotation(30);
    big->setScale(2.5f);

    const win::Pixels frame = render();

    // The software renderer samples its triangles to within about two texels.
    constexpr float kTexels = 3;
    // The inverse transform takes each point on screen back to the place in the picture it should
    // show, which the colour read there must confirm.
    const eng::Affine toPicture = big->worldToNodeTransform();
    int checked = 0;
    // Every fourth point each way, taken at pixel centres.
    for (float y = 0.5f; y < 768; y += 4) {
        for (float x = 0.5f; x < 1024; x += 4) {
            const eng::Vec2 local = toPicture.apply({x, y});
            // Node space has y up while picture rows count from the top, hence 180 - y.
            const float column = local.x, row = 180 - local.y;
            if (column < kTexels || column > 240 - kTexels || row < kTexels || row > 180 - kTexels)
                continue;  // near the edges either side may show
            const Rgba shown = at(frame, x, y);
            // Texel n covers n to n + 1, so its centre, n + 0.5, is what is compared. The
            // assertion stops at the first wrong point instead of reporting thousands.
            ASSERT_NEAR(shown.r + 0.5f, column, kTexels) << x << ", " << y;
            ASSERT_NEAR(shown.g + 0.5f, row, kTexels) << x << ", " << y;
            ++checked;
        }
    }
    // Guards against a loop that skips everything. The picture less its margins covers about 585 x
    // 435 units, which at one point per 16 square units is some 15900 points.
    EXPECT_GT(checked, 10000);
}

TEST_P(RenderTransform, LayerSqueezedAboutTheWindowCentre) {
    eng::Layer* layer = eng::Layer::create();
    layer->setScaleX(0.8f);
    scene_->addChild(layer);
    eng::Sprite* corner = sprite(halves(), {0, 0}, layer);
    corner->setAnchorPoint({0, 0});

    const PaintedBox drawn = painted(render());

    // x 0 moves to 512 - 0.8 · 512 = 102.4; y is untouched.
    ASSERT_TRUE(drawn.any);
    // Scaling about the layer's left edge would leave x 0 where it was, so 102.4 shows that the
    // fixed point is the middle. The width shrinks by the same factor: 40 · 0.8 = 32.
    EXPECT_NEAR(drawn.box.minX(), 102.4, 1);
    EXPECT_NEAR(drawn.box.size.width, 32, 1);
    EXPECT_NEAR(drawn.box.minY(), 0, 1);
}

TEST_P(RenderTransform, FlippedSpriteIsMirroredInPlace) {
    eng::Sprite* plain = sprite(halves(), {300, 300});
    eng::Sprite* flipped = sprite(halves(), {600, 300});
    flipped->setFlippedX(true);

    const win::Pixels frame = render();

    // Each probe is 10 units from the centre, the middle of a 20 unit half. The two sprites show
    // the same picture, so this also checks that mirroring one leaves the other alone.
    EXPECT_EQ(at(frame, plain->x() - 10, 300), kRed);
    EXPECT_EQ(at(frame, plain->x() + 10, 300), kGreen);
    EXPECT_EQ(at(frame, flipped->x() - 10, 300), kGreen);
    EXPECT_EQ(at(frame, flipped->x() + 10, 300), kRed);
}

TEST_P(RenderTransform, FrameOfAnAtlasShowsOnlyItsPart) {
    // A 40 x 20 atlas: frame "left" is the red half, frame "right" the green one.
    halves();
    // The stream is a temporary, closed and flushed at the end of this statement, so the file is
    // complete when load reads it. The picture it names was made by the call above, whose result
    // is not needed.
    std::ofstream(folder_ / "atlas.plist") << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>picture</key><string>halves.png</string>
  <key>frames</key><dict>
    <key>left</key><array><real>0</real><real>0</real><real>20</real><real>20</real></array>
    <key>right</key><array><real>20</real><real>0</real><real>20</real><real>20</real></array>
  </dict>
</dict></plist>)";
    ASSERT_TRUE(eng::SpriteFrames::instance().load("atlas.plist"));
    // The frame is looked up by name, so the atlas has to be loaded first.
    eng::Sprite* right = eng::Sprite::createWithFrame("right");
    right->setPosition(200, 200);
    scene_->addChild(right);

    const win::Pixels frame = render();

    const PaintedBox drawn = painted(frame);
    ASSERT_TRUE(drawn.any);
    EXPECT_NEAR(drawn.box.size.width, 20, 1);
    // The sprite spans 190 to 210, with one probe on each side of its centre. Had the whole atlas
    // been squeezed into that width, the left one would be red.
    EXPECT_EQ(at(frame, 195, 195), kGreen);
    EXPECT_EQ(at(frame, 205, 205), kGreen);
}

RENDER_BOTH_WAYS(RenderTransform);

}  // namespace
}  // namespace rendertest
