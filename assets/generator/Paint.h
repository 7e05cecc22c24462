#pragma once
// The pack's one drawing style: bright flat colours, a soft darker outline of
// the same hue, a gentle highlight, round friendly faces.
#include <cairo.h>

#include <string>
#include <utility>
#include <vector>

namespace pack {

struct Rgb {
    double r = 1, g = 1, b = 1;
};

// A colour written as 0xrrggbb, the way the palettes list them.
constexpr Rgb rgb(unsigned v) {
    return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0};
}

constexpr double kPi = 3.14159265358979323846;

Rgb hex(const std::string& text);          // "#rrggbb" or "rrggbb"; grey when unreadable
Rgb mix(Rgb a, Rgb b, double t);           // t = 0: a, t = 1: b
Rgb darker(Rgb c, double amount = 0.35);
Rgb lighter(Rgb c, double amount = 0.35);
void setColor(cairo_t* cr, Rgb c, double alpha = 1);

using Points = std::vector<std::pair<double, double>>;

// Paths (added to the current path; coordinates in cairo pixels, y down).
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turnDeg = 0);
void heart(cairo_t* cr, double cx, double cy, double size);
void polygon(cairo_t* cr, const Points& pts);
void smoothClosed(cairo_t* cr, const Points& pts);   // a closed curve through every point
void smoothOpen(cairo_t* cr, const Points& pts);

// Fills the current path with the soft outline and highlight, then clears it.
// The outline lies outside the fill, so unions of shapes show one outline.
void paint(cairo_t* cr, Rgb fill, double outline);
// The same, lit as a shape of those extents would be (cairo pixels): a shape
// drawn on into a wide picture's bleed keeps the light it has where it was.
struct Extents {
    double x1, y1, x2, y2;
};
void paint(cairo_t* cr, Rgb fill, double outline, const Extents& litAs);
void paintFlat(cairo_t* cr, Rgb fill, double alpha = 1);   // fill only, then clear
void strokeLine(cairo_t* cr, Rgb c, double width, double alpha = 1);
// The same with dashes `on` long and gaps `off` long; later strokes are solid again.
void strokeDashed(cairo_t* cr, Rgb c, double width, double on, double off);

// A friendly face centred at (cx, cy) whose eyes are `size` apart.
enum class Mood { Rest, Happy, Blink, Eat };
void face(cairo_t* cr, double cx, double cy, double size, Mood mood, Rgb skin);

// Bold rounded text centred at (cx, cy) with an outline.
void label(cairo_t* cr, const std::string& text, double cx, double cy, double size, Rgb fill,
           Rgb outline);

}  // namespace pack
