/*
 * Draws the pieces that backgrounds are built from. Positions come in design units with y up, and
 * X and Y turn them into cairo's y-down pixels; lengths such as radii pass through unscaled, one
 * unit to a pixel. Later calls paint over earlier ones, so a scene goes from back to front,
 * starting with the sky or wall, which fills the whole picture. Repeating pieces start near left()
 * but keep to a fixed design grid, so bleed adds more without shifting the rest.
 */
#include "assets/generator/Scenery.h"

#include <array>
#include <cmath>

namespace pack {

namespace {
constexpr std::array<unsigned, 5> kPetals{0xff7ab8, 0xffe45c, 0xffffff, 0xa66cff, 0xff8a5a};
constexpr double kDesignWidth = 1024;

// Wraps both ways because garland passes negative indices: -1 % 5 is -1 in C++, and adding 5 gives
// 4, the last colour.
Rgb petal(int i) {
    const int n = static_cast<int>(kPetals.size());
    return rgb(kPetals[static_cast<std::size_t>((i % n + n) % n)]);
}
}  // namespace

void Stage::sky(cairo_t* cr, Rgb top, Rgb bottom) const {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, H);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
}

void Stage::wall(cairo_t* cr, Rgb a, Rgb b) const {
    setColor(cr, a);
    cairo_paint(cr);
    // Starts on the multiple of 80 at or before the left edge: for left() = -128 that is -160,
    // whose stripe still shows 8 units.
    for (double x = std::floor(left() / 80) * 80; x < right(); x += 80) cairo_rectangle(cr, X(x), 0, 40, H);
    setColor(cr, b);
    cairo_fill(cr);
}

void Stage::ground(cairo_t* cr, double top, Rgb c) const {
    cairo_rectangle(cr, 0, Y(top), W, H - Y(top) + 1);
    setColor(cr, c);
    cairo_fill(cr);
    cairo_move_to(cr, 0, Y(top));
    cairo_line_to(cr, W, Y(top));
    cairo_set_line_width(cr, 6);
    setColor(cr, darker(c, 0.2));
    cairo_stroke(cr);
}

// The sine swings 40 either way about top - 40, so crests reach up to `top` and troughs lie 80
// lower.
void Stage::hills(cairo_t* cr, double top, Rgb c, double phase) const {
    // Sampled every 16 units of design x, so a wider picture draws the same
    // line where a narrower one reached.
    constexpr double kStep = 16;
    cairo_move_to(cr, X(std::floor(left() / kStep) * kStep), H);
    for (double x = std::floor(left() / kStep) * kStep; x < right() + kStep; x += kStep)
        cairo_line_to(cr, X(x), Y(top - 40 + 40 * std::sin(x / 180 + phase)));
    // If right() is a multiple of 16, the last sample falls on it and this corner 16 beyond, which
    // keeps the slanted closing side out of the picture.
    cairo_line_to(cr, X(std::floor(right() / kStep) * kStep + kStep), H);
    cairo_close_path(cr);
    setColor(cr, c);
    cairo_fill(cr);
}

void Stage::sun(cairo_t* cr, double x, double y, double r) const {
    for (int i = 0; i < 12; ++i) {
        const double a = i * kPi / 6;
        cairo_move_to(cr, X(x) + r * 1.2 * std::cos(a), Y(y) + r * 1.2 * std::sin(a));
        cairo_line_to(cr, X(x) + r * 1.6 * std::cos(a), Y(y) + r * 1.6 * std::sin(a));
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, r * 0.18);
    setColor(cr, rgb(0xffd23f));
    cairo_stroke(cr);
    ellipse(cr, X(x), Y(y), r, r);
    paint(cr, rgb(0xffe45c), r * 0.06);
    face(cr, X(x), Y(y) - r * 0.1, r * 0.6, Mood::Rest, rgb(0xffe45c));
}

void Stage::flowers(cairo_t* cr, double y, int count) const {
    // The design area's meadow, repeated on either side for the bleed.
    for (double shift : {-kDesignWidth, 0.0, kDesignWidth}) {
        for (int i = 0; i < count; ++i) {
            const double fx = shift + 30 + (i * 977 % 1000) * kDesignWidth / 1000.0, fy = y - (i * 37 % 50);
            // Shifted copies that would land in the design area are dropped, so its own flowers
            // stay as they are: for i = 1 the left copy falls at about 6.4 and is skipped.
            if (fx < left() - 20 || fx > right() + 20 || (shift != 0 && fx > -20 && fx < kDesignWidth + 20)) continue;
            cairo_move_to(cr, X(fx), Y(fy));
            cairo_line_to(cr, X(fx), Y(fy - 30));
            cairo_set_line_width(cr, 4);
            setColor(cr, rgb(0x3f9a3a));
            cairo_stroke(cr);
            star(cr, X(fx), Y(fy), 14, 8, 5, i * 20.0);
            paint(cr, petal(i), 2);
            ellipse(cr, X(fx), Y(fy), 5, 5);
            paint(cr, rgb(0xffb02e), 0);
        }
    }
}

// The point (x, y) is near the trunk's top, not its foot: the trunk runs to 1.1 r below y, 55
// units for r = 50.
void Stage::tree(cairo_t* cr, double x, double y, double r) const {
    roundedRect(cr, X(x) - r * 0.18, Y(y) - r * 0.2, r * 0.36, r * 1.3, r * 0.1);
    paint(cr, rgb(0x9a6a38), 3);
    for (int i = 0; i < 5; ++i) ellipse(cr, X(x) + r * 0.5 * std::cos(i * 1.25), Y(y) - r * 0.6 + r * 0.4 * std::sin(i * 1.25), r * 0.6, r * 0.55);
    paint(cr, rgb(0x4cb944), 3);
}

void Stage::window(cairo_t* cr, double x, double y, double w, double h) const {
    roundedRect(cr, X(x) - w / 2, Y(y) - h / 2, w, h, 16);
    paint(cr, rgb(0xbfe8ff), 6);
    cairo_move_to(cr, X(x), Y(y) - h / 2);
    cairo_line_to(cr, X(x), Y(y) + h / 2);
    cairo_move_to(cr, X(x) - w / 2, Y(y));
    cairo_line_to(cr, X(x) + w / 2, Y(y));
    cairo_set_line_width(cr, 8);
    setColor(cr, rgb(0xffffff));
    cairo_stroke(cr);
}

void Stage::garland(cairo_t* cr, double y) const {
    // Flags 72 apart from x 40, across the whole picture; the design area
    // keeps its own first flag at 40.
    for (int i = static_cast<int>(std::floor((left() - 100) / 72)); 40 + i * 72 < right(); ++i) {
        const double x = 40 + i * 72;
        // Flag -1 would span -32 to 28 and cut into the design area, so it is left out; flag -2
        // ends at -44.
        if (i < 0 && x + 60 > 0) continue;
        polygon(cr, {{X(x), Y(y)}, {X(x + 60), Y(y)}, {X(x + 30), Y(y - 50)}});
        paint(cr, petal(i), 2);
    }
}

void Stage::awning(cairo_t* cr, double bottom) const {
    // Stripes 96 wide from x -8, red and white by turns, across the whole picture.
    for (int i = static_cast<int>(std::floor((left() + 8) / 96)) - 1; i * 96.0 - 8 < right(); ++i) {
        // Starting 10 pixels above design y 768 hides part of the rounded upper corners when the
        // picture's top edge is there.
        roundedRect(cr, X(i * 96.0 - 8), Y(768) - 10, 96, Y(bottom) - Y(768) + 10, 20);
        // Compares with 0, not 1, because an odd negative i gives -1 here.
        paint(cr, i % 2 != 0 ? rgb(0xffffff) : rgb(0xff5a7a), 3);
    }
}

void Stage::magnets(cairo_t* cr, double x, double y) const {
    star(cr, X(x), Y(y), 26, 12, 5);
    paint(cr, rgb(0xffd23f), 3);
    heart(cr, X(x + 60), Y(y - 50), 44);
    paint(cr, rgb(0xff6f91), 3);
}

}  // namespace pack
