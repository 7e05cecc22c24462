#pragma once
// Drawing a scene into memory without a display: what screenshots, tests and
// the drawing benchmark use. No SDL types here.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Geometry.h"

namespace eng {
class Scene;
}

namespace win {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba&) const = default;
};

// Rows from the top, as on screen.
struct Pixels {
    int width = 0, height = 0;
    std::vector<Rgba> data;
    Rgba at(int x, int y) const { return data[static_cast<std::size_t>(y) * width + x]; }
};

bool savePng(const Pixels& pixels, const std::string& path, std::string& error);

// How an off-screen view turns quads into pixels: with our own rasteriser
// (screenshots), or through SDL's software renderer, the path the window
// takes through its renderer (tests draw both ways).
enum class Drawing { Raster, SdlRenderer };

// A surface in memory with the window's scene drawing on it. Pictures stay
// cached between frames, render textures paint only their new stamps.
class OffscreenView {
public:
    // Fails (check ok()) only when SDL cannot make the surface.
    explicit OffscreenView(eng::Size surface, Drawing drawing = Drawing::Raster);
    ~OffscreenView();
    OffscreenView(const OffscreenView&) = delete;
    OffscreenView& operator=(const OffscreenView&) = delete;

    bool ok() const;
    const std::string& error() const { return error_; }
    void draw(eng::Scene* scene);
    Pixels read() const;
    bool savePng(const std::string& path, std::string& error) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string error_;
};

}  // namespace win
