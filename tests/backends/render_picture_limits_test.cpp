// Pictures past the engine's limits are refused from their header, before
// a byte is decoded, like a missing picture: one report, an empty sprite,
// nothing drawn, and never read again. The large pictures are made here:
// valid files of a few hundred kilobytes that would decode to gigabytes.
#include <zlib.h>

#include <cstdint>
#include <string>

#include "backends/draw/Decoded.h"
#include "backends/draw/PictureCache.h"
#include "tests/backends/render_fixture.h"
#include "tests/support/Files.h"

namespace {

using rendertest::RenderFixture;

void put32(std::string& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>(v >> shift & 0xFF);
}

void chunk(std::string& png, const char* type, const std::string& data) {
    put32(png, static_cast<uint32_t>(data.size()));
    const std::string typed = std::string(type, 4) + data;
    png += typed;
    put32(png, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(typed.data()), typed.size())));
}

// A whole black 1-bit grey PNG of w x h: every row compressed, so that a
// decoder reads it to the end. Zero rows shrink about a thousand times.
std::string blackPng(uint32_t w, uint32_t h) {
    std::string png("\x89PNG\r\n\x1a\n", 8), header;
    put32(header, w);
    put32(header, h);
    header += std::string("\x01\x00\x00\x00\x00", 5);  // 1 bit, grey, deflate, no filter, no interlace
    chunk(png, "IHDR", header);
    z_stream z{};
    deflateInit(&z, Z_BEST_COMPRESSION);
    const std::string row(1 + (w + 7) / 8, '\0');  // filter byte, then the bits
    std::string idat;
    char out[1 << 16];
    for (uint32_t y = 0; y <= h; ++y) {
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(row.data()));
        z.avail_in = y < h ? static_cast<uInt>(row.size()) : 0;
        const int flush = y < h ? Z_NO_FLUSH : Z_FINISH;
        do {
            z.next_out = reinterpret_cast<Bytef*>(out);
            z.avail_out = sizeof out;
            deflate(&z, flush);
            idat.append(out, sizeof out - z.avail_out);
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    chunk(png, "IDAT", idat);
    chunk(png, "IEND", "");
    return png;
}

// A real picture whose header claims another size (its check sum made right).
std::string patchedPng(uint32_t w, uint32_t h) {
    std::string png = testfiles::readTestData("media_button.png");
    std::string sized;
    put32(sized, w);
    put32(sized, h);
    png.replace(16, 8, sized);
    std::string crc;
    put32(crc, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(png.data() + 12), 17)));
    png.replace(29, 4, crc);
    return png;
}

// The start of a baseline JPEG: its frame header, and nothing to decode.
std::string jpegHeader(uint16_t w, uint16_t h) {
    std::string jpeg("\xFF\xD8\xFF\xC0\x00\x0B\x08", 7);
    jpeg += {static_cast<char>(h >> 8), static_cast<char>(h & 0xFF), static_cast<char>(w >> 8),
             static_cast<char>(w & 0xFF)};
    jpeg += std::string("\x01\x01\x11\x00\xFF\xD9", 6);
    return jpeg;
}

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
    // Drawn twice by two views (two caches, as two screenshots are).
    for (int shot = 0; shot < 2; ++shot) EXPECT_FALSE(painted(render()).any);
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
