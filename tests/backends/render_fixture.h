/*
 * Gives render tests a fresh engine, a private asset folder and an empty scene, then turns that
 * scene into pixels they can check. A test writes its pictures, adds sprites or other nodes to the
 * shared scene, calls render(), and examines the frame with at() or painted(). Both of these
 * convert between the 1024 by 768 design space, where y grows upwards, and pixel rows, which count
 * down from the top. The parameterised variant repeats a test for both drawing paths.
 */
#pragma once
// Small scenes of our own drawn into memory by the window's renderer, with
// pictures made on the spot in a private folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>

#include "backends/window/Offscreen.h"
#include "engine/Engine.h"

namespace win {
// The casts matter: an 8-bit channel sent straight to a stream would print as a character.
// GoogleTest finds this overload through the type's namespace, win.
inline void PrintTo(const Rgba& c, std::ostream* os) {
    *os << "rgba(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}
inline void PrintTo(Drawing d, std::ostream* os) { *os << (d == Drawing::Raster ? "Raster" : "SdlRenderer"); }
}  // namespace win

namespace rendertest {

using win::Rgba;

inline constexpr Rgba kBlack{0, 0, 0, 255};
inline constexpr Rgba kWhite{255, 255, 255, 255};
inline constexpr Rgba kRed{255, 0, 0, 255};
inline constexpr Rgba kGreen{0, 255, 0, 255};
inline constexpr Rgba kBlue{0, 0, 255, 255};
inline constexpr Rgba kClear{0, 0, 0, 0};

// Channels may differ by the rounding of one blend.
inline ::testing::AssertionResult near(Rgba actual, Rgba expected, int tolerance = 2) {
    // The limit is inclusive: with a tolerance of 2, channels 100 and 102 match and 103 does not.
    // Alpha is compared as well.
    auto off = [&](uint8_t a, uint8_t b) { return std::abs(int(a) - int(b)) > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b) ||
        off(actual.a, expected.a)) {
        return ::testing::AssertionFailure()
               << ::testing::PrintToString(actual) << " is not " << ::testing::PrintToString(expected);
    }
    return ::testing::AssertionSuccess();
}

// Pixels that are not the black of an empty screen, as a design-space box.
struct PaintedBox {
    bool any = false;
    eng::Rect box;
};

class RenderFixture : public ::testing::Test {
public:
    // Writes a picture into the asset folder; returns its file name.
    std::string picture(const std::string& name, int width, int height,
                        const std::function<Rgba(int x, int y)>& colourAt) {
        win::Pixels p;
        p.width = width;
        p.height = height;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) p.data.push_back(colourAt(x, y));
        std::string error;
        // EXPECT rather than ASSERT, because a fatal assertion needs a function that returns void;
        // the same holds in render().
        EXPECT_TRUE(win::savePng(p, (folder_ / name).string(), error)) << error;
        return name;
    }
    std::string picture(const std::string& name, int width, int height, Rgba colour) {
        return picture(name, width, height, [colour](int, int) { return colour; });
    }

protected:
    void SetUp() override {
        eng::resetEngine();
        static std::atomic<int> serial{0};
        // The process id keeps test programs running side by side apart, and the serial separates
        // tests within one process, so equal names such as red.png never meet.
        folder_ = std::filesystem::temp_directory_path() /
                  ("pipfruit-render-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
        std::filesystem::create_directories(folder_);
        eng::Assets::instance().setSearchPath({folder_.string()});
        scene_ = eng::Scene::create();
    }

    void TearDown() override {
        // The order matters: the scene reference is dropped and the pool drained while the
        // engine's state still stands, and only then is the engine reset and the folder removed.
        scene_.reset();
        eng::AutoreleasePool::drain();
        eng::resetEngine();
        std::filesystem::remove_all(folder_);
    }

    eng::Sprite* sprite(const std::string& file, eng::Vec2 position, eng::Node* parent = nullptr,
                        int z = 0) {
        // The position is in the parent's coordinates. The caller gets a plain pointer and does
        // not own the sprite.
        eng::Sprite* s = eng::Sprite::create(file);
        s->setPosition(position);
        (parent ? parent : scene_.get())->addChild(s, z);
        return s;
    }

    // A full-design white sheet under everything else.
    eng::Sprite* whiteBackground() {
        eng::Sprite* sheet = sprite(picture("white.png", 64, 48, kWhite), {512, 384}, nullptr, -100);
        // 64 by 48 times 16 is exactly 1024 by 768.
        sheet->setScale(16);
        return sheet;
    }

    win::Pixels render(eng::Size surface = {1024, 768}) {
        // A new view for each call, so no pixels carry over from an earlier render() in the same
        // test.
        win::OffscreenView view(surface, drawing_);
        EXPECT_TRUE(view.ok()) << view.error();
        view.draw(scene_.get());
        return view.read();
    }

    // The pixel under a design point.
    static Rgba at(const win::Pixels& p, float x, float y) {
        const int px = static_cast<int>(std::floor(x * p.width / 1024));
        // Rows count from the top, so y is flipped: on a 768-row surface y = 201 gives row 567,
        // the lowest row of a box standing on y = 200, while y = 200 itself gives row 568, just
        // below it. y must be above 0, since 0 lands one past the last row.
        const int py = static_cast<int>(std::floor((768 - y) * p.height / 768));
        return p.at(px, py);
    }

    static PaintedBox painted(const win::Pixels& p) {
        // Starts as an inside-out box, so the first painted pixel sets all four edges; x1 still at
        // -1 means there was none.
        int x0 = p.width, y0 = p.height, x1 = -1, y1 = -1;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x)
                if (p.at(x, y) != kBlack) {
                    x0 = std::min(x0, x), x1 = std::max(x1, x);
                    y0 = std::min(y0, y), y1 = std::max(y1, y);
                }
        if (x1 < 0) return {};
        const float sx = 1024.0f / p.width, sy = 768.0f / p.height;
        // The bounds are inclusive, hence the + 1. Rows 468 to 567 of 768 give y = 768 - 1 - 567 =
        // 200 and height 100.
        return {true, {x0 * sx, (p.height - 1 - y1) * sy, (x1 - x0 + 1) * sx, (y1 - y0 + 1) * sy}};
    }

    win::Drawing drawing_ = win::Drawing::Raster;
    std::filesystem::path folder_;
    eng::RefPtr<eng::Scene> scene_;
};

// Each test both ways the game draws: our rasteriser (screenshots) and SDL's
// renderer (the window's path).
class RenderBoth : public RenderFixture, public ::testing::WithParamInterface<win::Drawing> {
protected:
    void SetUp() override {
        // Set before the base set-up and read later by render(), which picks the drawing path from
        // it.
        drawing_ = GetParam();
        RenderFixture::SetUp();
    }
};

inline constexpr win::Drawing kDrawings[] = {win::Drawing::Raster, win::Drawing::SdlRenderer};

// Becomes the last part of the test's name, where GoogleTest accepts only letters, digits and
// underscores.
inline std::string drawingName(const ::testing::TestParamInfo<win::Drawing>& info) {
    return info.param == win::Drawing::Raster ? "Raster" : "SdlRenderer";
}

// Use once per suite derived from RenderBoth, inside namespace rendertest, as the names in it are
// unqualified. Without it the suite's TEST_P bodies are never run.
#define RENDER_BOTH_WAYS(Suite) \
    INSTANTIATE_TEST_SUITE_P(Drawings, Suite, ::testing::ValuesIn(kDrawings), drawingName)

}  // namespace rendertest
