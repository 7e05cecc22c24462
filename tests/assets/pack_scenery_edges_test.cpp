// The scenery reaches both sides of the screen. A wide screen draws every
// layer squeezed to 0.8 across, so a background only as wide as the design
// area would leave 128 pixels of black at each side; the grid chooser is
// always drawn narrower. Screenshots of every screen the child can reach, on
// a wide and a 4:3 surface, must show scenery in their outermost columns;
// so must a window of 20:9 round either layout (the widest shape the page
// gives its canvas), where the play area keeps the layout's shape and only
// the backgrounds fill the sides.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <stb_image.h>

#include "activities/ActivityIndex.h"
#include "backends/draw/SceneRenderer.h"
#include "backends/draw/SurfaceTarget.h"
#include "backends/window/Offscreen.h"
#include "backends/window/Window.h"
#include "tests/support/GameFixture.h"

namespace {

enum class Way { Home, GridChooser, BoardChooser, Activity };

struct Screen {
    std::string name;
    Way way;
    int activity = 0;
};

struct Case {
    Screen screen;
    eng::Size surface;
    int windowWidth = 0;   // 0: the shot is the surface itself; else a window this wide round it
    int shotWidth() const { return windowWidth > 0 ? windowWidth : static_cast<int>(surface.width); }
    std::string name() const {
        const std::string size = std::to_string(static_cast<int>(surface.width)) + "x" +
                                 std::to_string(static_cast<int>(surface.height));
        return screen.name + "_" + size + (windowWidth > 0 ? "_in_" + std::to_string(windowWidth) + "_wide" : "");
    }
};
void PrintTo(const Case& c, std::ostream* out) { *out << c.name(); }

// 20:9 at the layout's height, as the page makes its canvas.
int twentyByNine(eng::Size surface) { return static_cast<int>(std::lround(surface.height * 20 / 9)); }

// The shell's screens and every activity built so far, each on a wide and a
// 4:3 surface, and in a 20:9 window round each.
std::vector<Case> cases() {
    std::vector<Screen> screens{{"Home", Way::Home}, {"GridChooser", Way::GridChooser}, {"BoardChooser", Way::BoardChooser}};
    for (int k = 1; k <= kActivityCount; ++k) {
        const ActivityEntry* entry = activityEntry(k);
        if (entry && entry->factory) screens.push_back({entry->name, Way::Activity, k});
    }
    std::vector<Case> all;
    for (const Screen& screen : screens) {
        for (const eng::Size surface : {eng::Size{1280, 720}, eng::Size{1024, 768}}) {
            all.push_back({screen, surface});
            all.push_back({screen, surface, twentyByNine(surface)});
        }
    }
    return all;
}

// What a window `width` pixels wide shows of a game laid out for the surface
// it launched on: the window's own drawing, the play area centred in it.
headless::ScreenshotFn shotInWindow(int width) {
    return [width](eng::Scene* scene, eng::Size surface, const std::string& path, std::string& error) {
        const int height = static_cast<int>(surface.height);
        win::BitmapPtr frame = win::makeBitmap(width, height);
        if (!frame) {
            error = "no bitmap of " + std::to_string(width) + " x " + std::to_string(height);
            return false;
        }
        win::SurfaceTarget target(frame.get());
        win::SceneRenderer renderer(target);
        renderer.setLayout(surface);
        renderer.draw(scene);
        win::Pixels pixels{width, height, {}};
        pixels.data.reserve(static_cast<std::size_t>(width) * height);
        for (int y = 0; y < height; ++y) {
            const uint32_t* row = win::bitmapRow(*frame, y);
            for (int x = 0; x < width; ++x)
                pixels.data.push_back({uint8_t(row[x] >> 16), uint8_t(row[x] >> 8), uint8_t(row[x]), 255});
        }
        return win::savePng(pixels, path, error);
    };
}

// A column shows black where more than 2 % of its pixels are (nearly) black:
// no scenery of the game is that dark.
constexpr int kNearBlack = 16;
constexpr double kMostBlack = 0.02;

struct Shot {
    int w = 0, h = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> rgb{nullptr, stbi_image_free};
    double blackShare(int x) const {
        int black = 0;
        for (int y = 0; y < h; ++y) {
            const unsigned char* p = rgb.get() + (static_cast<std::size_t>(y) * w + x) * 3;
            black += p[0] < kNearBlack && p[1] < kNearBlack && p[2] < kNearBlack;
        }
        return static_cast<double>(black) / h;
    }
};

// Screenshots through the running game's own screenshot line.
class ShotFixture : public gametest::GameFixture {
protected:
    void shoot(const std::filesystem::path& path, Shot& shot) {
        std::string error;
        ASSERT_TRUE(runtime().screenshot(path.string(), error)) << error;
        int channels = 0;
        shot.rgb.reset(stbi_load(path.c_str(), &shot.w, &shot.h, &channels, 3));
        ASSERT_TRUE(shot.rgb) << path;
    }
};

class SceneryEdges : public ShotFixture, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        folder_ = std::filesystem::temp_directory_path() / ("pipfruit-edges-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override {
        std::error_code kept;   // pictures of failures stay
        std::filesystem::remove(folder_, kept);
        GameFixture::TearDown();
    }

    void open(const Case& c) {
        const Screen& screen = c.screen;
        gametest::Launch how;
        how.surface = c.surface;
        how.screenshot = c.windowWidth > 0 ? shotInWindow(c.windowWidth) : headless::ScreenshotFn(win::screenshot);
        how.host.boardChooser = screen.way == Way::BoardChooser;
        launch(how);
        step(1.5);   // the title has dropped, the play button has grown
        if (screen.way == Way::GridChooser || screen.way == Way::BoardChooser) {
            tap(findByFile("Main_Btn_1.png"));
            step(1.1);
            ASSERT_EQ(layerClass(), screen.way == Way::BoardChooser ? "LevelScreen3" : "SubLevel2");
        }
        if (screen.way == Way::Activity) {
            ASSERT_TRUE(openActivity(screen.activity));
            step(GameFixture::kFrame);
            ASSERT_EQ(layerClass(), activityEntry(screen.activity)->className);
        }
    }

    // Takes a screenshot now and checks its outermost columns; the picture is
    // kept for a look when they show black.
    void expectSceneryAtBothSides(const std::string& moment) {
        const std::filesystem::path path = folder_ / (GetParam().name() + "-" + moment + ".png");
        Shot shot;
        ASSERT_NO_FATAL_FAILURE(shoot(path, shot));
        ASSERT_EQ(shot.w, GetParam().shotWidth());
        const double left = shot.blackShare(0), right = shot.blackShare(shot.w - 1);
        EXPECT_LE(left, kMostBlack) << moment << ": black at the left side, see " << path;
        EXPECT_LE(right, kMostBlack) << moment << ": black at the right side, see " << path;
        if (left <= kMostBlack && right <= kMostBlack) std::filesystem::remove(path);
    }

private:
    std::filesystem::path folder_;
};

TEST_P(SceneryEdges, ShowNoBlackColumnAtEitherSide) {
    const Screen& screen = GetParam().screen;
    ASSERT_NO_FATAL_FAILURE(open(GetParam()));
    switch (screen.way) {
        case Way::Home:
        case Way::GridChooser:
            step(2.2);   // the strip has glided to its tile
            expectSceneryAtBothSides("settled");
            break;
        case Way::BoardChooser:
            step(2.0);   // the landscape has glided to its right end ...
            expectSceneryAtBothSides("right-end");
            step(2.2);   // ... and back to its left end
            expectSceneryAtBothSides("left-end");
            break;
        case Way::Activity:
            step(3.5);   // the intro has run and the play field stands
            expectSceneryAtBothSides("playing");
            break;
    }
}

// Wider than 20:9 the backgrounds end: they are drawn at their own size,
// never stretched, and black lies beyond them.
class SceneryBeyond : public ShotFixture {};

TEST_F(SceneryBeyond, AWindowWiderThanTheBackgroundsShowsBlackBeyondThem) {
    // A 4:3 home screen in a 2400-wide window: the play area from x 688, the
    // background (1712 wide, centred) from 344 to 2056.
    gametest::Launch how;
    how.screenshot = shotInWindow(2400);
    launch(how);
    step(3.7);
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("pipfruit-beyond-" + std::to_string(::getpid()) + ".png");
    Shot shot;
    ASSERT_NO_FATAL_FAILURE(shoot(path, shot));
    std::filesystem::remove(path);
    ASSERT_EQ(shot.w, 2400);
    for (const int x : {346, 2053}) EXPECT_LE(shot.blackShare(x), kMostBlack) << "column " << x;
    for (const int x : {0, 341, 2059, 2399}) EXPECT_EQ(shot.blackShare(x), 1.0) << "column " << x;
}

INSTANTIATE_TEST_SUITE_P(Screens, SceneryEdges, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name(); });

}  // namespace
