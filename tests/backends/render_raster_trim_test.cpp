// A turned picture is drawn only where its texels are not clear: the same
// pixels as when every texel of its whole part is visited, at any angle,
// scale and place, for a whole picture and for an atlas part.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "backends/draw/Decoded.h"
#include "backends/draw/Raster.h"

namespace {

constexpr int kSide = 48;
constexpr int kTarget = 160;

struct TrimCase {
    const char* name;
    float degrees, scale, x, y;
    win::Uv uv;
    win::RasterOp op;
};
void PrintTo(const TrimCase& c, std::ostream* os) { *os << c.name; }

// Clear margins round a soft, holed blot, and one lone texel at the very
// corner of the picture, where rounding at the part's edge matters most.
win::Decoded blotPicture() {
    win::BitmapPtr bitmap = win::makeBitmap(kSide, kSide);
    for (int y = 0; y < kSide; ++y) {
        uint32_t* row = win::bitmapRow(*bitmap, y);
        for (int x = 0; x < kSide; ++x) {
            const bool blot = x >= 12 && x < 37 && y >= 15 && y < 31 && (x + y) % 7 != 0;
            const uint32_t alpha = blot ? 40 + (x * 13 + y * 7) % 216 : 0;
            row[x] = alpha << 24 | (x * 5 & 0xFF) << 16 | (y * 5 & 0xFF) << 8 | 0x80;
        }
    }
    win::bitmapRow(*bitmap, kSide - 1)[kSide - 1] = 0xFF20C040u;
    return win::describe(std::move(bitmap), "no memory");
}

win::BitmapPtr drawn(const TrimCase& c, const win::Texels& texels) {
    win::BitmapPtr target = win::makeBitmap(kTarget, kTarget);
    win::fillBitmap(*target, nullptr, 0xFF336699u);
    const float turn = c.degrees * 3.14159265f / 180;
    win::Quad quad;
    const float w = kSide * (c.uv.u1 - c.uv.u0) * c.scale, h = kSide * (c.uv.v1 - c.uv.v0) * c.scale;
    quad.size = {w, h};
    quad.uv = c.uv;
    quad.color = {255, 220, 180, 200};
    // Turned about the quad's centre, which stands at (x, y).
    const eng::Affine turned{std::cos(turn), -std::sin(turn), std::sin(turn), std::cos(turn), 0, 0};
    quad.toPixels = eng::Affine{1, 0, 0, 1, c.x, c.y} * turned * eng::Affine{1, 0, 0, 1, -w / 2, -h / 2};
    win::rasterQuad(*target, {0, 0, kTarget, kTarget}, &texels, quad, c.op);
    return target;
}

class RasterTrim : public ::testing::TestWithParam<TrimCase> {};

TEST_P(RasterTrim, TurnedPictureKeepsEveryPixelOfTheWholePart) {
    const win::Decoded picture = blotPicture();
    ASSERT_TRUE(picture.surface && picture.rows);
    const win::BitmapPtr trimmed = drawn(GetParam(), {picture.surface.get(), picture.rows->data()});
    const win::BitmapPtr whole = drawn(GetParam(), {picture.surface.get(), nullptr});
    int changed = 0, differing = 0;
    for (int y = 0; y < kTarget; ++y) {
        for (int x = 0; x < kTarget; ++x) {
            const uint32_t got = win::bitmapRow(*trimmed, y)[x], want = win::bitmapRow(*whole, y)[x];
            changed += want != 0xFF336699u;
            if (got != want && differing++ < 3) ADD_FAILURE() << "pixel " << x << ", " << y;
        }
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(changed, 50) << "the picture was drawn";
}

constexpr win::Uv kWhole{};
// The lower right quarter, which holds part of the blot and the corner texel.
constexpr win::Uv kQuarter{0.5f, 0.5f, 1, 1};

INSTANTIATE_TEST_SUITE_P(
    Cases, RasterTrim,
    ::testing::Values(TrimCase{"Turned5", 5, 1.05f, 80, 80, kWhole, win::RasterOp::Over},
                      TrimCase{"Turned30Small", 30, 0.6f, 80.3f, 79.6f, kWhole, win::RasterOp::Over},
                      TrimCase{"Turned45Large", 45, 2.7f, 81.5f, 78.25f, kWhole, win::RasterOp::Over},
                      TrimCase{"Turned97", 97, 1.3f, 79.9f, 80.1f, kWhole, win::RasterOp::Over},
                      TrimCase{"Turned178", 178, 0.93f, 80, 80.5f, kWhole, win::RasterOp::Over},
                      TrimCase{"Turned271Added", 271, 1.7f, 80.45f, 80, kWhole, win::RasterOp::Add},
                      TrimCase{"TurnedPartlyOffTheTarget", 12, 3.1f, 10, 150, kWhole, win::RasterOp::Over},
                      TrimCase{"AtlasPartTurned", 20, 2.2f, 80, 80, kQuarter, win::RasterOp::Over},
                      TrimCase{"AtlasPartTurned200", 200, 1.9f, 80.7f, 79.2f, kQuarter, win::RasterOp::Add}),
    [](const ::testing::TestParamInfo<TrimCase>& info) { return std::string(info.param.name); });

}  // namespace
