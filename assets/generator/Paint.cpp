/*
 * Draws the pack's shapes, faces and lettering with cairo in two stages. The shape functions only
 * append outlines to the context's current path, and then paint, paintFlat or strokeLine colours
 * that path and leaves it empty, so the cairo context is the state they share. The face and label
 * functions run both stages themselves. A path left pending before a call is coloured along with
 * the new shape, so finish one shape before starting the next. Line width, caps and joins set by
 * paint and strokeLine stay in the context afterwards.
 */
#include "assets/generator/Paint.h"

#include <array>
#include <cmath>
#include <cstdlib>

namespace pack {

namespace {
double clamp01(double v) { return v < 0 ? 0 : v > 1 ? 1 : v; }

// Catmull-Rom through p1..p2 as a cubic Bezier.
void curveSegment(cairo_t* cr, const std::pair<double, double>& p0, const std::pair<double, double>& p1,
                  const std::pair<double, double>& p2, const std::pair<double, double>& p3) {
    // A Catmull-Rom tangent at p1 is (p2 - p0) / 2 and a Bezier handle is a third of the tangent,
    // hence one sixth. With x values 0, 30, 60, 90 the handles land at 30 + 60/6 = 40 and 60 -
    // 60/6 = 50. The curve starts at the current point, so the caller must already be at p1.
    const double k = 1.0 / 6.0;
    cairo_curve_to(cr, p1.first + (p2.first - p0.first) * k, p1.second + (p2.second - p0.second) * k,
                   p2.first - (p3.first - p1.first) * k, p2.second - (p3.second - p1.second) * k,
                   p2.first, p2.second);
}
}  // namespace

Rgb hex(const std::string& text) {
    // "#ff8000" loses its hash, parses to 0xff8000 and gives r = 1, g = 128/255, b = 0.
    std::string s = text[0] == '#' ? text.substr(1) : text;
    if (s.size() != 6) return {0.5, 0.5, 0.5};
    char* end = nullptr;
    const long v = std::strtol(s.c_str(), &end, 16);
    // strtol stops at the first character that is no hex digit, so anything but the terminator
    // here means the text was not wholly a number.
    if (*end != '\0') return {0.5, 0.5, 0.5};
    return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0};
}

Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
// Moves towards a dark violet rather than black, which keeps outlines soft: white at the default
// 0.35 becomes about (0.70, 0.68, 0.71). The amount is clamped here because mix itself would run
// past either colour.
Rgb darker(Rgb c, double amount) { return mix(c, {0.15, 0.08, 0.18}, clamp01(amount)); }
Rgb lighter(Rgb c, double amount) { return mix(c, {1, 1, 1}, clamp01(amount)); }
void setColor(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // A radius above half the shorter side would make the corners overlap. For 100 by 40 with r =
    // 30 it drops to 20, and the short ends become half circles.
    r = std::min(r, std::min(w, h) / 2);
    // Without a new sub-path, cairo_arc would draw a line from the old current point to the first
    // corner. Between the four arcs that same behaviour is wanted: it draws the straight sides.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 1.5 * kPi);
    cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // A zero scale cannot be inverted and would put the whole cairo context into an error state.
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_close_path(cr);
    // The path keeps its stretched shape after the restore, while a later stroke uses the unscaled
    // pen and so has an even width all round.
    cairo_restore(cr);
}

void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turnDeg) {
    Points pts;
    for (int i = 0; i < points * 2; ++i) {
        // Subtracting 90 degrees puts the first outer point straight up, since y grows downwards.
        // Five points give ten corners 36 degrees apart, alternately outer and inner.
        const double a = (turnDeg - 90) * kPi / 180 + i * kPi / points;
        const double r = i % 2 == 0 ? outer : inner;
        pts.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
    }
    // Slightly rounded points read as friendlier than sharp ones.
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    polygon(cr, pts);
    cairo_restore(cr);
}

void heart(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_sub_path(cr);
    // Starts at the bottom tip, climbs the left lobe, dips to the notch at cy - 0.25 s and mirrors
    // the same numbers down the right side.
    cairo_move_to(cr, cx, cy + 0.45 * s);
    cairo_curve_to(cr, cx - 0.55 * s, cy + 0.05 * s, cx - 0.55 * s, cy - 0.45 * s, cx - 0.25 * s, cy - 0.45 * s);
    cairo_curve_to(cr, cx - 0.1 * s, cy - 0.45 * s, cx, cy - 0.35 * s, cx, cy - 0.25 * s);
    cairo_curve_to(cr, cx, cy - 0.35 * s, cx + 0.1 * s, cy - 0.45 * s, cx + 0.25 * s, cy - 0.45 * s);
    cairo_curve_to(cr, cx + 0.55 * s, cy - 0.45 * s, cx + 0.55 * s, cy + 0.05 * s, cx, cy + 0.45 * s);
    cairo_close_path(cr);
}

void polygon(cairo_t* cr, const Points& pts) {
    if (pts.empty()) return;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, pts[0].first, pts[0].second);
    for (std::size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, pts[i].first, pts[i].second);
    cairo_close_path(cr);
}

void smoothClosed(cairo_t* cr, const Points& p) {
    const std::size_t n = p.size();
    if (n < 3) return polygon(cr, p);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, p[0].first, p[0].second);
    for (std::size_t i = 0; i < n; ++i) {
        // Neighbours wrap round the ring: with four points the first segment uses 3, 0, 1, 2 and
        // the last 2, 3, 0, 1. Adding n before subtracting 1 keeps the unsigned index from
        // wrapping below zero.
        curveSegment(cr, p[(i + n - 1) % n], p[i], p[(i + 1) % n], p[(i + 2) % n]);
    }
    cairo_close_path(cr);
}

void smoothOpen(cairo_t* cr, const Points& p) {
    const std::size_t n = p.size();
    if (n < 2) return;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, p[0].first, p[0].second);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        // The end points stand in for their missing neighbours, so two points give a plain
        // straight line.
        curveSegment(cr, p[i == 0 ? 0 : i - 1], p[i], p[i + 1], p[std::min(n - 1, i + 2)]);
    }
}

void paint(cairo_t* cr, Rgb fill, double outline) {
    Extents e{};
    cairo_path_extents(cr, &e.x1, &e.y1, &e.x2, &e.y2);
    paint(cr, fill, outline, e);
}

void paint(cairo_t* cr, Rgb fill, double outline, const Extents& litAs) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    if (outline > 0) {
        // A stroke is centred on the path, so only half its width falls outside. The fill drawn
        // next covers the inner half, which is why the outline has to come first.
        cairo_set_line_width(cr, outline * 2);
        setColor(cr, darker(fill));
        cairo_stroke_preserve(cr);
    }
    setColor(cr, fill);
    cairo_fill_preserve(cr);
    // A soft light from the upper left, kept inside the shape.
    const auto [x1, y1, x2, y2] = litAs;
    // A clip can only shrink, so the matching restore is what lets later drawing leave this shape.
    cairo_save(cr);
    cairo_clip(cr);
    const double w = x2 - x1, h = y2 - y1;
    // For extents 200 wide and 100 high from the origin, the light is centred at (64, 25) and
    // fades out at radius 110.
    cairo_pattern_t* light = cairo_pattern_create_radial(x1 + w * 0.32, y1 + h * 0.25, 0,
                                                         x1 + w * 0.32, y1 + h * 0.25, std::max(w, h) * 0.55);
    cairo_pattern_add_color_stop_rgba(light, 0, 1, 1, 1, 0.35);
    cairo_pattern_add_color_stop_rgba(light, 1, 1, 1, 1, 0);
    cairo_set_source(cr, light);
    cairo_paint(cr);
    cairo_pattern_destroy(light);
    cairo_restore(cr);
    cairo_new_path(cr);
}

void paintFlat(cairo_t* cr, Rgb fill, double alpha) {
    setColor(cr, fill, alpha);
    cairo_fill(cr);
}

void strokeLine(cairo_t* cr, Rgb c, double width, double alpha) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, width);
    setColor(cr, c, alpha);
    cairo_stroke(cr);
}

void strokeDashed(cairo_t* cr, Rgb c, double width, double on, double off) {
    // Round caps add half the width to both ends of a dash: 10 on, 10 off at width 6 shows as 16
    // and 4.
    const std::array<double, 2> dash{on, off};
    cairo_set_dash(cr, dash.data(), 2, 0);
    strokeLine(cr, c, width);
    cairo_set_dash(cr, nullptr, 0, 0);
}

void face(cairo_t* cr, double cx, double cy, double size, Mood mood, Rgb skin) {
    const double eyeDx = size / 2, eyeR = size * 0.22;
    const Rgb ink{0.16, 0.1, 0.16};
    // The floor of 1.5 keeps the lines of tiny faces visible.
    const double line = std::max(1.5, size * 0.07);
    for (int side : {-1, 1}) {
        const double ex = cx + side * eyeDx;
        switch (mood) {
            case Mood::Rest:
            case Mood::Eat:
                ellipse(cr, ex, cy, eyeR, eyeR * 1.2);
                paintFlat(cr, ink);
                ellipse(cr, ex - eyeR * 0.3, cy - eyeR * 0.45, eyeR * 0.38, eyeR * 0.38);
                paintFlat(cr, {1, 1, 1});
                break;
            case Mood::Happy:  // smiling eyes, upward arcs
                // With y down, angles 3.5 to 5.9 pass over the top of the circle. The blink's 0.35
                // to 2.8 pass under the bottom, so closed lids curve the other way.
                cairo_arc(cr, ex, cy + eyeR * 0.4, eyeR * 1.05, 3.5, 5.9);
                strokeLine(cr, ink, line * 1.2);
                break;
            case Mood::Blink:  // lids in the skin colour hide the open eyes
                // At size 100 the open eye has radii 22 and 26.4 and the lid 31.9 and 35.2, enough
                // to cover it completely.
                ellipse(cr, ex, cy, eyeR * 1.45, eyeR * 1.6);
                paintFlat(cr, skin);
                cairo_arc(cr, ex, cy - eyeR * 0.2, eyeR * 1.0, 0.35, 2.8);
                strokeLine(cr, ink, line);
                break;
        }
        // Blink goes over a face already drawn, so it adds no cheeks or mouth. A second coat of
        // the translucent pink would darken them.
        if (mood != Mood::Blink) {  // rosy cheeks
            ellipse(cr, ex + side * size * 0.28, cy + size * 0.42, size * 0.2, size * 0.12);
            paintFlat(cr, {1, 0.45, 0.5}, 0.45);
        }
    }
    const double my = cy + size * 0.5;
    switch (mood) {
        case Mood::Rest:
            cairo_arc(cr, cx, my - size * 0.12, size * 0.28, 0.5, kPi - 0.5);
            strokeLine(cr, ink, line);
            break;
        case Mood::Happy:
        case Mood::Eat: {
            // The lower lip's middle comes out at about my + open * size, which is also the
            // tongue's centre, so the clip leaves just the upper half of the tongue showing.
            const double open = mood == Mood::Eat ? 0.32 : 0.26;
            cairo_move_to(cr, cx - size * 0.32, my - size * 0.05);
            cairo_curve_to(cr, cx - size * 0.25, my + size * open * 1.4, cx + size * 0.25,
                           my + size * open * 1.4, cx + size * 0.32, my - size * 0.05);
            cairo_close_path(cr);
            setColor(cr, {0.55, 0.12, 0.2});
            cairo_fill_preserve(cr);
            cairo_save(cr);
            cairo_clip(cr);
            ellipse(cr, cx, my + size * open, size * 0.18, size * 0.1);
            paintFlat(cr, {1, 0.5, 0.55});
            cairo_restore(cr);
            cairo_new_path(cr);
            break;
        }
        case Mood::Blink:
            break;
    }
}

void label(cairo_t* cr, const std::string& text, double cx, double cy, double size, Rgb fill,
           Rgb outline) {
    cairo_save(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    // Centres the visible ink, not the advance box. With width 40, bearing 2 and cx = 100 the pen
    // starts at 78 and the ink spans 80 to 120. The baseline therefore depends on the letters: a
    // descender moves it up.
    cairo_move_to(cr, cx - ext.width / 2 - ext.x_bearing, cy - ext.height / 2 - ext.y_bearing);
    cairo_text_path(cr, text.c_str());
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, std::max(2.0, size * 0.14));
    setColor(cr, outline);
    cairo_stroke_preserve(cr);
    setColor(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace pack
