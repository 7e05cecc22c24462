// Pictures past the engine's limits are refused from their header, before
// a byte is decoded, like a missing picture: one report, an empty sprite,
// nothing drawn, and never read again.
#include <cstdint>
#include <map>
#include <string>

#include "backends/draw/Decoded.h"
#include "backends/draw/PictureCache.h"
#include "tests/backends/render_fixture.h"
#include "tests/support/BigPictures.h"

namespace {

using rendertest::RenderFixture;
using testpictures::blackPng;
using testpictures::jpegHeader;
using testpictures::patchedPng;
using testpictures::put32;

struct LimitCase {
    const char* name;
    std::string (*bytes)();
    const char* file;
};

void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

struct MissingCounter : eng::TraceSink {
    std::map<std::string, int> reports;
    void missingAsset(const std::string& file) override { ++reports[file]; }
};

class PictureLimits : public RenderFixture, public ::testing::WithParamInterface<LimitCase> {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        eng::setTraceSink(&sink_);
    }
    void TearDown() override {
        eng::setTraceSink(nullptr);
        RenderFixture::TearDown();
    }
    MissingCounter sink_;
};

TEST_P(PictureLimits, IsRefusedFromItsHeaderOnceAndNeverDecoded) {
    const LimitCase& c = GetParam();
    {
        std::ofstream out(folder_ / c.file, std::ios::binary);
        const std::string bytes = c.bytes();
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    eng::Sprite* shown = sprite(c.file, {512, 384});
    EXPECT_EQ(shown->contentSize(), eng::Size(0, 0));
    // Drawn by two views each way the game draws (screenshots, the window's
    // renderer): every view has a cache of its own, as every screenshot has.
    for (const win::Drawing drawing : rendertest::kDrawings) {
        drawing_ = drawing;
        for (int shot = 0; shot < 2; ++shot) EXPECT_FALSE(painted(render()).any);
    }
    win::PictureCache cache;
    EXPECT_TRUE(cache.get(c.file).missing());
    EXPECT_EQ(sink_.reports[c.file], 1) << "reported once, remembered after";
    // The decoders refuse it on their own too, from the header.
    const win::Decoded decoded = win::decodePicture((folder_ / c.file).string());
    EXPECT_EQ(decoded.surface, nullptr);
    EXPECT_NE(decoded.error.find("larger than the game takes"), std::string::npos) << decoded.error;
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, PictureLimits,
    ::testing::Values(
        LimitCase{"OneBitPngOf60000Square", [] { return blackPng(60000, 60000); }, "MS_Title2.png"},
        LimitCase{"RealPngClaiming60000Square", [] { return patchedPng(60000, 60000); }, "Main_Btn_1.png"},
        LimitCase{"JpegHeaderOf65535Square", [] { return jpegHeader(65535, 65535); }, "LS3_Bg.jpg"},
        LimitCase{"PixelsJustPastTheLimit", [] { return patchedPng(4097, 4096); }, "wide.png"},
        LimitCase{"SideJustPastTheLimit", [] { return patchedPng(16385, 1); }, "strip.png"}),
    [](const auto& info) { return std::string(info.param.name); });

// A chunk claiming more bytes than the file holds once made the desktop's
// reader read the same bytes for ever; such a file is refused unread.
TEST_F(RenderFixture, APngWhoseChunkRunsPastItsEndIsRefused) {
    std::string png = blackPng(60, 20);
    std::string background;
    put32(background, 37126);  // far more than follows
    png.insert(33, background + "bKGD" + std::string(6, '\xFF'));
    std::ofstream(folder_ / "cut.png", std::ios::binary).write(png.data(), static_cast<std::streamsize>(png.size()));
    const win::Decoded decoded = win::decodePicture((folder_ / "cut.png").string());
    EXPECT_EQ(decoded.surface, nullptr);
    EXPECT_NE(decoded.error.find("run past its end"), std::string::npos) << decoded.error;
}

// Right at the limits a picture is the game's like any other.
TEST_F(RenderFixture, APictureAtTheLimitsIsTaken) {
    const std::string bytes = blackPng(static_cast<uint32_t>(eng::kMaxPictureSide), 64);
    std::ofstream(folder_ / "long.png", std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    EXPECT_EQ(sprite("long.png", {512, 384})->contentSize(), eng::Size(eng::kMaxPictureSide, 64));
    const win::Decoded decoded = win::decodePicture((folder_ / "long.png").string());
    ASSERT_NE(decoded.surface, nullptr) << decoded.error;
    EXPECT_EQ(decoded.surface->w, static_cast<int>(eng::kMaxPictureSide));
}

}  // namespace
