#pragma once
// A picture of the built pack read pixel by pixel, for the tests where the
// play depends on what a picture shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include <stb_image.h>

#include "tests/assets/pack_files.h"

namespace packtest {

struct Pixels {
    int w = 0, h = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> data{nullptr, stbi_image_free};
    // Red, green, blue and alpha of the pixel in column x, row y (row 0 on top).
    const unsigned char* rgba(int x, int y) const {
        return data.get() + (static_cast<std::size_t>(y) * w + x) * 4;
    }
    // Alpha at a design point, for a picture whose centre stands at `centre`.
    int alphaAt(eng::Vec2 centre, eng::Vec2 p) const {
        const int x = static_cast<int>(std::lround(p.x - (centre.x - w / 2.0f)));
        const int y = static_cast<int>(std::lround((centre.y + h / 2.0f) - p.y));
        if (x < 0 || y < 0 || x >= w || y >= h) return 0;
        return rgba(x, y)[3];
    }
    // The alpha of pixel (x, y); 0 outside the picture.
    int alphaOfPixel(int x, int y) const { return x < 0 || y < 0 || x >= w || y >= h ? 0 : rgba(x, y)[3]; }
    // For a picture drawn at scale (sx, sy) and anchored at the middle of its
    // base, which stands at `foot`: the alpha at a design point, and the
    // design point at the middle of pixel (x, y).
    int alphaAtScaled(eng::Vec2 foot, eng::Vec2 scale, eng::Vec2 p) const {
        return alphaOfPixel(static_cast<int>(std::floor((p.x - foot.x) / scale.x + w / 2.0f)),
                            static_cast<int>(std::floor(h - (p.y - foot.y) / scale.y)));
    }
    eng::Vec2 pointOfScaled(int x, int y, eng::Vec2 foot, eng::Vec2 scale) const {
        return {foot.x + (x + 0.5f - w / 2.0f) * scale.x, foot.y + (h - y - 0.5f) * scale.y};
    }
    // The design point at the middle of pixel (x, y), the centre standing at `centre`.
    eng::Vec2 pointOf(eng::Vec2 centre, int x, int y) const {
        return {centre.x - w / 2.0f + static_cast<float>(x) + 0.5f,
                centre.y + h / 2.0f - static_cast<float>(y) - 0.5f};
    }
};

// The smallest box around the points added to it.
struct PointBox {
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    void add(eng::Vec2 p) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    eng::Vec2 middle() const { return {(minX + maxX) / 2, (minY + maxY) / 2}; }
};

inline Pixels load(const std::string& file) {
    Pixels p;
    int channels = 0;
    p.data.reset(stbi_load(packPath(file).c_str(), &p.w, &p.h, &channels, 4));
    EXPECT_TRUE(p.data) << file;
    return p;
}

}  // namespace packtest
