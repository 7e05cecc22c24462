// The design area stretched onto any surface, and screenshots of it.
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "backends/window/Window.h"
#include "tests/backends/render_fixture.h"
#include "tests/support/Files.h"

namespace rendertest {
namespace {

// Each test of this suite is a TEST_P, so its body runs once for each way of drawing the suite is
// instantiated with.
class RenderSurface : public RenderBoth {};

// Screenshots always use our rasteriser.
using RenderScreenshot = RenderFixture;

struct SurfaceCase {
    int width, height;
};

// One surface wider than the design's 4:3, one of exactly the design size, one of half that, and
// one taller than it is wide. The uneven ones stretch x and y by different factors, so mixing up
// the two axes would show.
constexpr SurfaceCase kSurfaces[] = {{1280, 720}, {1024, 768}, {512, 384}, {600, 1000}};

TEST_P(RenderSurface, DesignAreaFillsTheWholeSurface) {
    whiteBackground();
    // A red square on the design's lower left corner: y is up, the origin lower left.
    eng::Sprite* corner = sprite(picture("red.png", 100, 100, kRed), {0, 0});
    corner->setAnchorPoint({0, 0});

    for (const SurfaceCase& s : kSurfaces) {
        SCOPED_TRACE(std::to_string(s.width) + " x " + std::to_string(s.height));
        const win::Pixels frame = render({float(s.width), float(s.height)});
        ASSERT_EQ(frame.width, s.width);
        ASSERT_EQ(frame.height, s.height);
        // Whole-number division rounds down to the last fully covered pixel. On 600 x 1000 the red
        // ends at 58.6 across and 130.2 up, giving 58 and 130; the pixel that the edge cuts
        // through is left out of the checks, as its colour may be a blend.
        const int redWidth = s.width * 100 / 1024, redHeight = s.height * 100 / 768;
        // Rows of the frame count from the top, so height - 1 is the row where design y is 0. The
        // three points are the top right corner, the bottom right corner, and just right of the
        // red square.
        for (auto [x, y] : {std::pair{s.width - 1, 0}, {s.width - 1, s.height - 1}, {redWidth + 1, s.height - 1}})
            EXPECT_EQ(frame.at(x, y), kWhite) << x << ", " << y;
        EXPECT_EQ(frame.at(0, s.height - 1), kRed);
        EXPECT_EQ(frame.at(redWidth - 1, s.height - redHeight), kRed);
        // At 720 high the red's top edge lies at 626.25: row 627 is wholly red, row 626 is cut by
        // the edge and not tested, and row 625 must be white.
        EXPECT_EQ(frame.at(0, s.height - redHeight - 2), kWhite);
    }
}

TEST_P(RenderSurface, WideSurfaceStretchesEachDesignUnit) {
    eng::Sprite* marker = sprite(picture("red.png", 10, 10, kRed), {512, 384});

    const win::Pixels frame = render({1280, 720});

    // 10 x 10 units become 12.5 x 9.375 pixels around the middle.
    const PaintedBox drawn = painted(frame);
    ASSERT_TRUE(drawn.any);
    // The painted box is in design units, not pixels: its middle is compared with 512, although
    // the surface's own middle column is 640.
    EXPECT_NEAR(drawn.box.midX(), marker->x(), 1);
    EXPECT_NEAR(drawn.box.midY(), marker->y(), 1);
    // The stretch itself is counted in raw pixels, along the row and the column through the middle
    // of the surface. A scale that kept the picture's shape would give equal counts and fail one
    // of the two.
    int across = 0;
    for (int x = 0; x < frame.width; ++x) across += frame.at(x, 360) == kRed;
    int down = 0;
    for (int y = 0; y < frame.height; ++y) down += frame.at(640, y) == kRed;
    EXPECT_NEAR(across, 12.5, 1);
    EXPECT_NEAR(down, 9.375, 1);
}

// A PNG file read back through SDL_image.
win::Pixels readPng(const std::string& path) {
    win::Pixels out;
    SDL_Surface* read = IMG_Load(path.c_str());
    // A file that cannot be read gives back the pixels as declared, with no data, so the caller's
    // check of the width is what fails.
    if (!read) return out;
    // The conversion makes a second surface, so both have to be freed. RGBA32 means the bytes lie
    // as red, green, blue, alpha whatever the machine's byte order.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(read);
    if (!rgba) return out;
    out.width = rgba->w;
    out.height = rgba->h;
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are stepped by the pitch, since a surface may pad its rows beyond 4 bytes a pixel.
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x)
            out.data.push_back({row[4 * x], row[4 * x + 1], row[4 * x + 2], row[4 * x + 3]});
    }
    SDL_FreeSurface(rgba);
    return out;
}

TEST_F(RenderScreenshot, ScreenshotWritesThePictureOfTheSurface) {
    whiteBackground();
    sprite(picture("red.png", 100, 100, kRed), {0, 0})->setAnchorPoint({0, 0});
    const std::string shot = (folder_ / "shot.png").string();

    std::string error;
    ASSERT_TRUE(win::screenshot(scene_.get(), {640, 360}, shot, error)) << error;

    const win::Pixels read = readPng(shot);
    ASSERT_EQ(read.width, 640);
    ASSERT_EQ(read.height, 360);
    EXPECT_EQ(read.at(0, 359), kRed);
    EXPECT_EQ(read.at(639, 0), kWhite);
    // PNG loses nothing, so the file must match a fresh render of the same size pixel for pixel,
    // in the same order from the top row down.
    EXPECT_EQ(read.data, render({640, 360}).data);
}

TEST_F(RenderScreenshot, ScreenshotOfNoSceneIsBlack) {
    const std::string shot = (folder_ / "empty.png").string();
    std::string error;
    ASSERT_TRUE(win::screenshot(nullptr, {32, 16}, shot, error)) << error;

    const win::Pixels read = readPng(shot);
    ASSERT_EQ(read.width, 32);
    ASSERT_EQ(read.height, 16);
    EXPECT_EQ(std::count(read.data.begin(), read.data.end(), kBlack), 32 * 16);
}

struct BadShot {
    const char* name;
    eng::Size surface;
    std::string path;  // relative to the fixture folder
};

TEST_F(RenderScreenshot, ScreenshotFailuresSayWhy) {
    const BadShot cases[] = {
        {"no such folder", {64, 64}, "missing/folder/shot.png"},
        {"zero size", {0, 64}, "a.png"},
        {"negative size", {64, -5}, "b.png"},
    };
    for (const BadShot& c : cases) {
        std::string error;
        EXPECT_FALSE(win::screenshot(scene_.get(), c.surface, (folder_ / c.path).string(), error))
            << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
        // A refused shot must not leave a file either; for the first case this also shows that the
        // missing folders were not made.
        EXPECT_FALSE(std::filesystem::exists(folder_ / c.path)) << c.name;
    }
}

// A screenshot is a whole file or no file: one that cannot be written to
// its end says so, and leaves nothing behind, not even a part of it.
struct UnwrittenShot {
    const char* name;
    std::string path;  // "FOLDER/" stands for the fixture folder
    std::size_t diskBytes;  // where the disk fills up; 0: it does not
    const char* says;
};

void PrintTo(const UnwrittenShot& c, std::ostream* os) { *os << c.name; }

class RenderUnwrittenShot : public RenderFixture, public ::testing::WithParamInterface<UnwrittenShot> {};

std::vector<std::string> filesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    // The order of a directory listing is unspecified, so the names are sorted to make two
    // listings comparable.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

TEST_P(RenderUnwrittenShot, SaysSoAndLeavesNoFile) {
    const UnwrittenShot& c = GetParam();
    whiteBackground();
    // Listed after the background is set up, so whatever that wrote is in both lists. Comparing
    // the whole folder also catches a leftover under some other name than the one asked for.
    const std::vector<std::string> before = filesIn(folder_);
    std::string path = c.path;
    // Only a leading "FOLDER/" is replaced, and 7 is its length. The device paths pass through as
    // they are, and "FOLDER/" alone becomes the folder itself.
    if (path.rfind("FOLDER/", 0) == 0) path = (folder_ / path.substr(7)).string();
    std::string error;
    bool saved = false;
    {
        // The limit lives only as long as this block, so it is gone before the checks below run.
        // With diskBytes 0 the optional stays empty.
        std::optional<testfiles::DiskFullPast> full;
        if (c.diskBytes) full.emplace(c.diskBytes);
        saved = win::screenshot(scene_.get(), {640, 360}, path, error);
    }
    EXPECT_FALSE(saved);
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_EQ(filesIn(folder_), before);
}

// The name with a NUL is given its length, 14, because a string built from the bare literal would
// end at the x and be an ordinary file name.
INSTANTIATE_TEST_SUITE_P(
    Shots, RenderUnwrittenShot,
    ::testing::Values(UnwrittenShot{"DiskFullAfterAFewBytes", "FOLDER/shot.png", 100, "too large"},
                      UnwrittenShot{"DiskFullAtOnce", "FOLDER/shot.png", 1, "too large"},
                      UnwrittenShot{"NameHoldingANul", std::string("FOLDER/x\0y.png", 14), 0, "NUL"},
                      UnwrittenShot{"TheFullDevice", "/dev/full", 0, "not a regular file"},
                      UnwrittenShot{"TheNullDevice", "/dev/null", 0, "not a regular file"},
                      UnwrittenShot{"AFolder", "FOLDER/", 0, "not a regular file"}),
    [](const auto& info) { return std::string(info.param.name); });

RENDER_BOTH_WAYS(RenderSurface);

}  // namespace
}  // namespace rendertest
