// Every fruit kind tells itself apart from every other at a glance: by its
// outline alone (Silhouettes and Hide and seek ask exactly that) and by its
// main colour. Outlines are compared as a child sees two shadows side by
// side: scaled to the same height and centred on each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "tests/assets/pack_pixels.h"

namespace packtest {
namespace {

constexpr int kFirstId = 1, kLastId = 28;
constexpr int kKinds = kLastId - kFirstId + 1;
constexpr int kOpaque = 128;

// Below this overlap (intersection over union) two outlines read as two kinds.
constexpr double kMostOverlap = 0.80;
// CIEDE2000 colour difference of two main colours: 10 and more is a plainly
// different colour, not a shade of the same one.
constexpr double kLeastColourDifference = 10.0;

// A silhouette's opaque pixels cut to their box and scaled to kSide rows,
// centred in a mask kWide across (room for the longest fruit).
constexpr int kSide = 120, kWide = 4 * kSide;
using Mask = std::vector<unsigned char>;

Mask outlineOf(int id) {
    const Pixels p = load("FruitShadow_" + std::to_string(id) + "_1.png");
    Mask mask(kWide * kSide, 0);
    if (!p.data) return mask;
    int x0 = p.w, y0 = p.h, x1 = -1, y1 = -1;
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x)
            if (p.rgba(x, y)[3] >= kOpaque) x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    if (x1 < 0) return mask;
    const double scale = static_cast<double>(y1 - y0 + 1) / kSide;  // source pixels per mask pixel
    const double width = (x1 - x0 + 1) / scale;
    const double left = (kWide - width) / 2;
    for (int my = 0; my < kSide; ++my) {
        for (int mx = 0; mx < kWide; ++mx) {
            const double sx = x0 + (mx + 0.5 - left) * scale, sy = y0 + (my + 0.5) * scale;
            const int ix = static_cast<int>(std::floor(sx)), iy = static_cast<int>(std::floor(sy));
            if (sx < x0 || ix > x1 || iy > y1) continue;
            mask[static_cast<std::size_t>(my * kWide + mx)] = p.alphaOfPixel(ix, iy) >= kOpaque;
        }
    }
    return mask;
}

double overlap(const Mask& a, const Mask& b) {
    std::size_t both = 0, either = 0;
    for (std::size_t i = 0; i < a.size(); ++i) both += a[i] && b[i], either += a[i] || b[i];
    return either == 0 ? 1.0 : static_cast<double>(both) / static_cast<double>(either);
}

struct Lab { double L, a, b; };

Lab labOf(double r, double g, double b) {
    const auto linear = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    const double R = linear(r), G = linear(g), B = linear(b);
    const double X = (0.4124 * R + 0.3576 * G + 0.1805 * B) / 0.95047;
    const double Y = 0.2126 * R + 0.7152 * G + 0.0722 * B;
    const double Z = (0.0193 * R + 0.1192 * G + 0.9505 * B) / 1.08883;
    const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
    return {116 * f(Y) - 16, 500 * (f(X) - f(Y)), 200 * (f(Y) - f(Z))};
}

double ciede2000(const Lab& p, const Lab& q) {
    constexpr double kPi = 3.14159265358979323846;
    const auto deg = [](double r) { return r * 180 / kPi; };
    const auto rad = [](double d) { return d * kPi / 180; };
    const double c1 = std::hypot(p.a, p.b), c2 = std::hypot(q.a, q.b), cm = (c1 + c2) / 2;
    const double g = 0.5 * (1 - std::sqrt(std::pow(cm, 7) / (std::pow(cm, 7) + std::pow(25.0, 7))));
    const double a1 = p.a * (1 + g), a2 = q.a * (1 + g);
    const double C1 = std::hypot(a1, p.b), C2 = std::hypot(a2, q.b);
    const auto hue = [&](double a, double b) {
        if (a == 0 && b == 0) return 0.0;
        const double h = deg(std::atan2(b, a));
        return h < 0 ? h + 360 : h;
    };
    const double h1 = hue(a1, p.b), h2 = hue(a2, q.b);
    double dh = 0;
    if (C1 * C2 != 0) dh = std::fabs(h2 - h1) <= 180 ? h2 - h1 : (h2 - h1 > 180 ? h2 - h1 - 360 : h2 - h1 + 360);
    const double dL = q.L - p.L, dC = C2 - C1, dH = 2 * std::sqrt(C1 * C2) * std::sin(rad(dh / 2));
    const double Lm = (p.L + q.L) / 2, Cm = (C1 + C2) / 2;
    double hm = h1 + h2;
    if (C1 * C2 != 0) hm = std::fabs(h1 - h2) <= 180 ? (h1 + h2) / 2 : (h1 + h2 < 360 ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2);
    const double t = 1 - 0.17 * std::cos(rad(hm - 30)) + 0.24 * std::cos(rad(2 * hm)) + 0.32 * std::cos(rad(3 * hm + 6)) -
                     0.2 * std::cos(rad(4 * hm - 63));
    const double dTheta = 30 * std::exp(-std::pow((hm - 275) / 25, 2));
    const double rc = 2 * std::sqrt(std::pow(Cm, 7) / (std::pow(Cm, 7) + std::pow(25.0, 7)));
    const double sl = 1 + 0.015 * std::pow(Lm - 50, 2) / std::sqrt(20 + std::pow(Lm - 50, 2));
    const double sc = 1 + 0.045 * Cm, sh = 1 + 0.015 * Cm * t, rt = -std::sin(rad(2 * dTheta)) * rc;
    return std::sqrt(std::pow(dL / sl, 2) + std::pow(dC / sc, 2) + std::pow(dH / sh, 2) + rt * (dC / sc) * (dH / sh));
}

// The main colour of a fruit: the body's commonest colour (opaque pixels in
// bins of 16 levels a channel), as the mean of the pixels in that bin.
Lab mainColourOf(int id) {
    const Pixels p = load("Fruit_" + std::to_string(id) + "_1.png");
    std::map<int, std::array<double, 4>> bins;  // count, r, g, b
    for (int y = 0; p.data && y < p.h; ++y) {
        for (int x = 0; x < p.w; ++x) {
            const unsigned char* c = p.rgba(x, y);
            if (c[3] < 250) continue;
            auto& bin = bins[(c[0] / 16) * 256 + (c[1] / 16) * 16 + c[2] / 16];
            bin[0] += 1, bin[1] += c[0], bin[2] += c[1], bin[3] += c[2];
        }
    }
    if (bins.empty()) return {};
    const auto most = std::max_element(bins.begin(), bins.end(), [](const auto& l, const auto& r) { return l.second[0] < r.second[0]; });
    const auto& [n, r, g, b] = most->second;
    return labOf(r / n / 255, g / n / 255, b / n / 255);
}

// The colour difference agrees with published CIEDE2000 test pairs.
TEST(PackFruitKinds, ColourDifferenceMatchesPublishedPairs) {
    struct Pair { Lab p, q; double difference; };
    constexpr std::array<Pair, 3> kPairs{{
        {{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
        {{50, 2.5, 0}, {73, 25, -18}, 27.1492},
        {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644}}};
    for (const Pair& c : kPairs) EXPECT_NEAR(ciede2000(c.p, c.q), c.difference, 1e-4);
}

TEST(PackFruitKinds, EveryTwoKindsDifferInOutline) {
    std::vector<Mask> outlines;
    for (int id = kFirstId; id <= kLastId; ++id) outlines.push_back(outlineOf(id));
    double largest = 0;
    std::string largestPair;
    int pairs = 0;
    for (int i = 0; i < kKinds; ++i) {
        for (int j = i + 1; j < kKinds; ++j) {
            ++pairs;
            const double o = overlap(outlines[static_cast<std::size_t>(i)], outlines[static_cast<std::size_t>(j)]);
            const std::string pair = std::to_string(i + kFirstId) + " and " + std::to_string(j + kFirstId);
            EXPECT_LT(o, kMostOverlap) << "the outlines of fruits " << pair << " overlap " << o;
            if (o > largest) largest = o, largestPair = pair;
        }
    }
    EXPECT_EQ(pairs, 378);
    std::cout << "largest outline overlap: fruits " << largestPair << ", " << largest << "\n";
}

TEST(PackFruitKinds, EveryTwoKindsDifferInMainColour) {
    std::vector<Lab> colours;
    for (int id = kFirstId; id <= kLastId; ++id) colours.push_back(mainColourOf(id));
    double least = 1e9;
    std::string leastPair;
    for (int i = 0; i < kKinds; ++i) {
        for (int j = i + 1; j < kKinds; ++j) {
            const double d = ciede2000(colours[static_cast<std::size_t>(i)], colours[static_cast<std::size_t>(j)]);
            const std::string pair = std::to_string(i + kFirstId) + " and " + std::to_string(j + kFirstId);
            EXPECT_GE(d, kLeastColourDifference) << "the main colours of fruits " << pair << " differ by only " << d;
            if (d < least) least = d, leastPair = pair;
        }
    }
    std::cout << "closest main colours: fruits " << leastPair << ", " << least << "\n";
}

}  // namespace
}  // namespace packtest
