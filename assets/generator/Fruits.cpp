// The 28 fruit characters: body, rest face, reaction face, closed eyes and
// silhouette, all on one canvas so the faces sit where the body has them.
#include <array>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "assets/generator/Drawers.h"
#include "assets/generator/Fruits.h"
#include "assets/generator/Paint.h"

namespace pack {

namespace {

// The grapes of a bunch, in the unit box, and their radii.
constexpr std::array<std::array<double, 2>, 10> kGrapes{{
    {0.25, 0.3}, {0.5, 0.28}, {0.75, 0.3}, {0.2, 0.5}, {0.5, 0.48}, {0.8, 0.5},
    {0.33, 0.68}, {0.67, 0.68}, {0.5, 0.83}, {0.5, 0.66}}};
constexpr double kGrapeRx = 0.16, kGrapeRy = 0.14;
// The berries of a sprig, hanging from its twig.
constexpr std::array<std::array<double, 2>, 3> kSprigBerries{{{0.2, 0.66}, {0.5, 0.8}, {0.8, 0.64}}};
constexpr double kSprigBerryR = 0.19;
// The two cherries of a pair and where their stems meet.
constexpr std::array<std::array<double, 2>, 2> kCherries{{{0.3, 0.7}, {0.7, 0.6}}};
constexpr std::array<double, 2> kCherryKnot{0.56, 0.1};

// Unit-box geometry (0..1 across and down) of the drawing inside its canvas.
struct Frame {
    double x0, y0, w, h;
    double X(double u) const { return x0 + u * w; }
    double Y(double v) const { return y0 + v * h; }
    double S(double d) const { return d * std::min(w, h); }
};

Frame frameOf(double W, double H) {
    const double m = 0.06 * std::min(W, H);
    return {m, m, W - 2 * m, H - 2 * m};
}

// A bunch's grapes: narrow for the green kind, beside a vine leaf for the purple.
std::array<double, 2> grapeAt(const FruitLook& f, std::size_t i) {
    const auto& g = kGrapes[i];
    if (f.shape == FruitShape::VineBunch) return {0.36 + (g[0] - 0.5) * 0.7, g[1]};
    return {0.5 + (g[0] - 0.5) * 0.68, g[1]};
}

// Where a Round body's middle and top are, in the unit box: it stands on the
// floor, but a flat one no lower than its face can clear what fruits stand in
// (box fronts, trolley rails).
double roundMiddle(const FruitLook& f) { return std::min(0.98 - f.ry, 0.64); }
double roundTop(const FruitLook& f) { return roundMiddle(f) - f.ry; }

void plumpLemonPath(cairo_t* cr, const Frame& b) {
    smoothClosed(cr, {{b.X(0.04), b.Y(0.56)}, {b.X(0.2), b.Y(0.3)}, {b.X(0.5), b.Y(0.2)},
                      {b.X(0.8), b.Y(0.3)}, {b.X(0.96), b.Y(0.56)}, {b.X(0.8), b.Y(0.84)},
                      {b.X(0.5), b.Y(0.93)}, {b.X(0.2), b.Y(0.84)}});
}

void bodyPath(cairo_t* cr, const FruitLook& f, const Frame& b) {
    const double cy = 0.98 - f.ry;
    switch (f.shape) {
        case FruitShape::Round:
            ellipse(cr, b.X(f.faceU), b.Y(roundMiddle(f)), b.w * f.rx, b.h * f.ry);
            break;
        case FruitShape::Apple:
            ellipse(cr, b.X(0.36), b.Y(0.6), b.w * 0.3, b.h * 0.34);
            ellipse(cr, b.X(0.64), b.Y(0.6), b.w * 0.3, b.h * 0.34);
            ellipse(cr, b.X(0.5), b.Y(0.7), b.w * 0.3, b.h * 0.27);
            break;
        case FruitShape::Pear:
            ellipse(cr, b.X(0.5), b.Y(0.36), b.w * 0.19, b.h * 0.24);
            ellipse(cr, b.X(0.5), b.Y(0.68), b.w * 0.4, b.h * 0.3);
            break;
        case FruitShape::Lemon:  // long, with a point at each end
            smoothClosed(cr, {{b.X(0.01), b.Y(0.6)}, {b.X(0.16), b.Y(0.45)}, {b.X(0.5), b.Y(0.37)},
                              {b.X(0.84), b.Y(0.45)}, {b.X(0.99), b.Y(0.6)}, {b.X(0.84), b.Y(0.75)},
                              {b.X(0.5), b.Y(0.83)}, {b.X(0.16), b.Y(0.75)}});
            break;
        case FruitShape::Lime: {  // shorter than a lemon, a nub at each end
            const double r = f.rx, h = f.ry;
            smoothClosed(cr, {{b.X(0.5 - r - 0.06), b.Y(0.6)}, {b.X(0.5 - r + 0.02), b.Y(0.6 - h * 0.55)},
                              {b.X(0.5), b.Y(0.6 - h)}, {b.X(0.5 + r - 0.02), b.Y(0.6 - h * 0.55)},
                              {b.X(0.5 + r + 0.06), b.Y(0.6)}, {b.X(0.5 + r - 0.02), b.Y(0.6 + h * 0.55)},
                              {b.X(0.5), b.Y(0.6 + h)}, {b.X(0.5 - r + 0.02), b.Y(0.6 + h * 0.55)}});
            break;
        }
        case FruitShape::Mango: {  // a plump lemon's outline tipped over to one side
            cairo_save(cr);
            cairo_translate(cr, b.X(0.5), b.Y(0.565));
            cairo_rotate(cr, -0.45);
            cairo_scale(cr, 1, 0.8);
            cairo_translate(cr, -b.X(0.5), -b.Y(0.565));
            plumpLemonPath(cr, b);
            cairo_restore(cr);
            break;
        }
        case FruitShape::Crescent:
            smoothClosed(cr, {{b.X(0.86), b.Y(0.1)}, {b.X(0.96), b.Y(0.4)}, {b.X(0.8), b.Y(0.78)},
                              {b.X(0.42), b.Y(0.96)}, {b.X(0.06), b.Y(0.84)}, {b.X(0.3), b.Y(0.74)},
                              {b.X(0.6), b.Y(0.56)}, {b.X(0.74), b.Y(0.3)}});
            break;
        case FruitShape::Berry:
            smoothClosed(cr, {{b.X(0.5), b.Y(0.97)}, {b.X(0.16), b.Y(0.62)}, {b.X(0.1), b.Y(0.32)},
                              {b.X(0.32), b.Y(0.18)}, {b.X(0.5), b.Y(0.22)}, {b.X(0.68), b.Y(0.18)},
                              {b.X(0.9), b.Y(0.32)}, {b.X(0.84), b.Y(0.62)}});
            break;
        case FruitShape::Cherries:
            for (const auto& c : kCherries) ellipse(cr, b.X(c[0]), b.Y(c[1]), b.w * f.rx, b.h * f.ry);
            break;
        case FruitShape::Sprig:
            for (const auto& c : kSprigBerries) ellipse(cr, b.X(c[0]), b.Y(c[1]), b.S(kSprigBerryR), b.S(kSprigBerryR));
            break;
        case FruitShape::Bunch:
        case FruitShape::VineBunch:
            for (std::size_t i = 0; i < kGrapes.size(); ++i) {
                const auto g = grapeAt(f, i);
                ellipse(cr, b.X(g[0]), b.Y(g[1]), b.w * kGrapeRx, b.h * kGrapeRy);
            }
            break;
        case FruitShape::Crown:
            ellipse(cr, b.X(0.5), b.Y(0.68), b.w * 0.3, b.h * 0.3);
            break;
        case FruitShape::Spiky:
            ellipse(cr, b.X(0.5), b.Y(0.54), b.w * f.rx, b.h * f.ry);
            for (int i = 0; i < 10; ++i) {  // the scales curl out like flames
                const double a = i * kPi / 5 + 0.3;
                const double cx = b.X(0.5 + (f.rx - 0.02) * std::cos(a)), cy2 = b.Y(0.54 + (f.ry - 0.02) * std::sin(a));
                polygon(cr, {{cx - b.S(0.07), cy2}, {cx + b.S(0.17) * std::cos(a + 0.7), cy2 + b.S(0.17) * std::sin(a + 0.7)},
                             {cx + b.S(0.07), cy2}});
            }
            break;
        case FruitShape::Wedge:
            smoothClosed(cr, {{b.X(0.06), b.Y(0.16)}, {b.X(0.5), b.Y(0.08)}, {b.X(0.94), b.Y(0.16)},
                              {b.X(0.72), b.Y(0.56)}, {b.X(0.5), b.Y(0.94)}, {b.X(0.28), b.Y(0.56)}});
            break;
        case FruitShape::Cube:
            roundedRect(cr, b.X(0.14), b.Y(0.24), b.w * 0.72, b.h * 0.72, b.S(0.05));
            break;
        case FruitShape::Heart:  // a cleft at the top, gently pointed below
            smoothClosed(cr, {{b.X(0.5), b.Y(0.34)}, {b.X(0.74), b.Y(0.2)}, {b.X(0.96), b.Y(0.42)},
                              {b.X(0.8), b.Y(0.76)}, {b.X(0.5), b.Y(0.99)}, {b.X(0.2), b.Y(0.76)},
                              {b.X(0.04), b.Y(0.42)}, {b.X(0.26), b.Y(0.2)}});
            break;
        case FruitShape::Teardrop:  // broad below, drawn up to a point
            smoothClosed(cr, {{b.X(0.5), b.Y(0.1)}, {b.X(0.6), b.Y(0.28)}, {b.X(0.88), b.Y(0.6)},
                              {b.X(0.8), b.Y(0.9)}, {b.X(0.5), b.Y(0.98)}, {b.X(0.2), b.Y(0.9)},
                              {b.X(0.12), b.Y(0.6)}, {b.X(0.4), b.Y(0.28)}});
            break;
        case FruitShape::Egg: {  // narrower at the top
            const double r = f.rx, h = f.ry, top = 0.98 - 2 * h;
            smoothClosed(cr, {{b.X(0.5), b.Y(top)}, {b.X(0.5 + 0.62 * r), b.Y(top + 0.45 * h)},
                              {b.X(0.5 + r), b.Y(cy + 0.25 * h)}, {b.X(0.5 + 0.72 * r), b.Y(cy + 0.8 * h)},
                              {b.X(0.5), b.Y(0.98)}, {b.X(0.5 - 0.72 * r), b.Y(cy + 0.8 * h)},
                              {b.X(0.5 - r), b.Y(cy + 0.25 * h)}, {b.X(0.5 - 0.62 * r), b.Y(top + 0.45 * h)}});
            break;
        }
        case FruitShape::Kiwi:  // an egg on its side, the broad end to the left
            smoothClosed(cr, {{b.X(0.03), b.Y(0.64)}, {b.X(0.16), b.Y(0.44)}, {b.X(0.55), b.Y(0.4)},
                              {b.X(0.87), b.Y(0.48)}, {b.X(0.96), b.Y(0.64)}, {b.X(0.85), b.Y(0.8)},
                              {b.X(0.5), b.Y(0.88)}, {b.X(0.14), b.Y(0.84)}});
            break;
    }
}

// Stems, leaves, seeds and stripes that make each fruit recognisable.
void details(cairo_t* cr, const FruitLook& f, const Frame& b, bool silhouette) {
    const Rgb leaf = silhouette ? kSilhouette : f.leaf;
    const Rgb spot = silhouette ? kSilhouette : f.spots;
    const Rgb stem = silhouette ? kSilhouette : hex("7a5230");
    const Rgb green = silhouette ? kSilhouette : hex("5d8a2e");
    const double line = b.S(0.025);
    const auto leafAt = [&](double u, double v, double size, double tilt) {
        cairo_save(cr);
        cairo_translate(cr, b.X(u), b.Y(v));
        cairo_rotate(cr, tilt);
        smoothClosed(cr, {{0, 0}, {b.S(size * 0.5), -b.S(size * 0.22)}, {b.S(size), 0},
                          {b.S(size * 0.5), b.S(size * 0.22)}});
        cairo_restore(cr);
        paint(cr, leaf, line);
    };
    const auto stalk = [&](double u0, double v0, double u1, double v1, Rgb c) {
        cairo_move_to(cr, b.X(u0), b.Y(v0));
        cairo_line_to(cr, b.X(u1), b.Y(v1));
        strokeLine(cr, c, b.S(0.05));
    };
    const double u = f.faceU, top = roundTop(f);
    switch (f.shape) {
        case FruitShape::Round:
            switch (f.mark) {
                case FruitMark::Calyx:  // a star-shaped crown on top instead of a stem
                    star(cr, b.X(u), b.Y(top + 0.02), b.S(0.2), b.S(0.08), 6, 30);
                    paint(cr, leaf, line);
                    break;
                case FruitMark::Eyes:  // no stem: a drinking straw stands in the shell
                    cairo_move_to(cr, b.X(u + 0.1), b.Y(top + 0.14));
                    cairo_line_to(cr, b.X(u + 0.3), b.Y(0.16));
                    cairo_line_to(cr, b.X(u + 0.46), b.Y(0.04));
                    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                    strokeLine(cr, leaf, b.S(0.08));
                    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
                    break;
                case FruitMark::Crown:  // the little crown a pomegranate wears
                    polygon(cr, {{b.X(u - 0.14), b.Y(top + 0.05)}, {b.X(u - 0.22), b.Y(top - 0.26)}, {b.X(u - 0.08), b.Y(top - 0.1)},
                                 {b.X(u), b.Y(top - 0.3)}, {b.X(u + 0.08), b.Y(top - 0.1)}, {b.X(u + 0.22), b.Y(top - 0.26)},
                                 {b.X(u + 0.14), b.Y(top + 0.05)}});
                    paint(cr, leaf, line);
                    break;
                case FruitMark::Tendril:  // a stem that curls away to the left
                    smoothOpen(cr, {{b.X(u), b.Y(top + 0.04)}, {b.X(u - 0.04), b.Y(top - 0.12)}, {b.X(u - 0.2), b.Y(top - 0.24)},
                                    {b.X(u - 0.4), b.Y(top - 0.2)}, {b.X(u - 0.46), b.Y(top - 0.04)}, {b.X(u - 0.36), b.Y(top + 0.04)}});
                    strokeLine(cr, green, b.S(0.05));
                    leafAt(u, top - 0.06, 0.34, -0.5);
                    break;
                case FruitMark::Navel:
                    break;
                case FruitMark::BigLeaf:  // one leaf nearly as long as the fruit is wide
                    stalk(u, top + 0.04, u + 0.04, top - 0.1, stem);
                    leafAt(u + 0.03, top - 0.06, 0.56, -0.3);
                    break;
                default:
                    stalk(u, top + 0.06, u + 0.03, std::max(0.04, top - 0.1), stem);
                    leafAt(u + 0.03, std::max(0.09, top - 0.05), 0.26, -0.4);
                    break;
            }
            break;
        case FruitShape::Apple:
        case FruitShape::Pear:
            stalk(0.5, f.shape == FruitShape::Pear ? 0.14 : 0.28, 0.53, 0.05, stem);
            if (f.shape == FruitShape::Apple) leafAt(0.53, 0.15, 0.38, -0.3);
            else leafAt(0.53, 0.09, 0.26, -0.4);
            break;
        case FruitShape::Lemon:
            leafAt(0.48, 0.4, 0.22, -0.8);
            break;
        case FruitShape::Lime:
            leafAt(0.5, 0.6 - f.ry + 0.02, 0.2, -0.9);
            break;
        case FruitShape::Mango:
        case FruitShape::Spiky:
            leafAt(0.48, 0.2, 0.24, -0.7);
            break;
        case FruitShape::Berry:
        case FruitShape::Crown:
            for (int i = 0; i < 5; ++i) {
                const double a = -kPi / 2 + (i - 2) * 0.42;
                if (f.shape == FruitShape::Crown) leafAt(0.5, 0.42, 0.4, a);
                else leafAt(0.5, 0.22, 0.22, a);
            }
            break;
        case FruitShape::Cherries:
            for (const auto& c : kCherries) {
                cairo_move_to(cr, b.X(c[0]), b.Y(c[1] - f.ry + 0.02));
                cairo_curve_to(cr, b.X(c[0]), b.Y(0.32), b.X(kCherryKnot[0]), b.Y(0.22), b.X(kCherryKnot[0]), b.Y(kCherryKnot[1]));
                strokeLine(cr, green, b.S(0.045));
            }
            leafAt(kCherryKnot[0], kCherryKnot[1], 0.3, -0.25);
            break;
        case FruitShape::Sprig:  // a twig with a leaf, each berry on its own stalk
            smoothOpen(cr, {{b.X(0.06), b.Y(0.26)}, {b.X(0.5), b.Y(0.18)}, {b.X(0.94), b.Y(0.28)}});
            strokeLine(cr, green, b.S(0.035));
            for (const auto& c : kSprigBerries) {
                cairo_move_to(cr, b.X(c[0]), b.Y(c[1] - kSprigBerryR + 0.02));
                cairo_line_to(cr, b.X(c[0]), b.Y(0.24));
                strokeLine(cr, green, b.S(0.03));
            }
            leafAt(0.42, 0.2, 0.3, -0.55);
            break;
        case FruitShape::Bunch:
        case FruitShape::VineBunch:
            stalk(0.5 + (f.shape == FruitShape::VineBunch ? -0.14 : 0), 0.16, 0.52, 0.03, stem);
            if (f.shape == FruitShape::VineBunch) {  // a broad vine leaf beside the grapes
                star(cr, b.X(0.76), b.Y(0.3), b.S(0.22), b.S(0.13), 5, 10);
                paint(cr, leaf, line);
            } else {
                leafAt(0.52, 0.1, 0.28, -0.2);
            }
            break;
        case FruitShape::Crescent:
            ellipse(cr, b.X(0.87), b.Y(0.1), b.S(0.05), b.S(0.05));
            paintFlat(cr, silhouette ? kSilhouette : hex("6b4a2a"));
            break;
        case FruitShape::Wedge:
            if (silhouette) break;
            cairo_move_to(cr, b.X(0.07), b.Y(0.15));
            cairo_curve_to(cr, b.X(0.3), b.Y(0.09), b.X(0.7), b.Y(0.09), b.X(0.93), b.Y(0.15));
            strokeLine(cr, f.leaf, b.S(0.07));
            break;
        case FruitShape::Heart:  // a leaf to each side of the stem
            stalk(0.5, 0.32, 0.5, 0.22, stem);
            leafAt(0.5, 0.25, 0.36, -2.6);
            leafAt(0.5, 0.25, 0.36, -0.54);
            break;
        case FruitShape::Teardrop:
            stalk(0.5, 0.14, 0.55, 0.03, stem);
            break;
        case FruitShape::Egg:
            stalk(0.5, 0.98 - 2 * f.ry + 0.03, 0.5, std::max(0.02, 0.98 - 2 * f.ry - 0.04), stem);
            break;
        case FruitShape::Kiwi:
            ellipse(cr, b.X(0.96), b.Y(0.64), b.S(0.035), b.S(0.05));
            paintFlat(cr, spot);
            break;
        case FruitShape::Cube:  // a curly stalk on its flat top
            smoothOpen(cr, {{b.X(0.5), b.Y(0.26)}, {b.X(0.5), b.Y(0.12)}, {b.X(0.62), b.Y(0.05)}, {b.X(0.7), b.Y(0.12)}});
            strokeLine(cr, green, b.S(0.045));
            break;
    }
    if (silhouette || f.spotCount == 0) return;
    // Seeds or freckles, placed on a fixed spiral so every fruit keeps its look.
    for (int i = 0; i < f.spotCount; ++i) {
        const double a = i * 2.39996, r = 0.12 + 0.22 * std::sqrt((i + 0.5) / f.spotCount);
        const double su = 0.5 + r * std::cos(a), sv = 0.64 + r * 0.8 * std::sin(a);
        if (std::fabs(su - 0.5) < 0.2 && sv < 0.72 && sv > 0.42) continue;  // keep the face clear
        ellipse(cr, b.X(su), b.Y(sv), b.S(0.022), b.S(0.032));
        paintFlat(cr, spot, 0.85);
    }
}

// The marks drawn inside the body (the calyx is a detail, so silhouettes keep it).
void innerMark(cairo_t* cr, const FruitLook& f, const Frame& b) {
    switch (f.mark) {
        case FruitMark::Crease:  // down the left cheek, clear of the face
            cairo_move_to(cr, b.X(0.47), b.Y(0.17));
            cairo_curve_to(cr, b.X(0.3), b.Y(0.3), b.X(0.24), b.Y(0.56), b.X(0.34), b.Y(0.86));
            strokeLine(cr, darker(f.body, 0.28), b.S(0.035), 0.8);
            break;
        case FruitMark::Eyes:  // a coconut's three dark eyes at its top
        {
            const double cu = f.faceU, top = roundTop(f);
            for (const auto& [u, v] : std::array<std::pair<double, double>, 3>{{{cu - 0.09, top + 0.1}, {cu + 0.09, top + 0.1}, {cu, top + 0.18}}}) {
                ellipse(cr, b.X(u), b.Y(v), b.S(0.05), b.S(0.045));
                paintFlat(cr, f.spots, 0.95);
            }
            for (int i = 0; i < 14; ++i) {  // fibres along the shell
                const double a = i * 2 * kPi / 14 + 0.2;
                const double u = cu + (f.rx - 0.05) * std::cos(a), v = roundMiddle(f) + (f.ry - 0.05) * std::sin(a);
                cairo_move_to(cr, b.X(u), b.Y(v));
                cairo_line_to(cr, b.X(u + 0.05 * std::cos(a + 1.2)), b.Y(v + 0.05 * std::sin(a + 1.2)));
            }
            strokeLine(cr, lighter(f.body, 0.3), b.S(0.02), 0.8);
            break;
        }
        case FruitMark::Blush: {  // red over the upper right, as a ripe mango has
            cairo_save(cr);
            bodyPath(cr, f, b);
            cairo_clip(cr);
            cairo_pattern_t* p = cairo_pattern_create_radial(b.X(0.8), b.Y(0.3), 0, b.X(0.8), b.Y(0.3), b.S(0.32));
            cairo_pattern_add_color_stop_rgba(p, 0, f.spots.r, f.spots.g, f.spots.b, 0.85);
            cairo_pattern_add_color_stop_rgba(p, 1, f.spots.r, f.spots.g, f.spots.b, 0);
            cairo_set_source(cr, p);
            cairo_paint(cr);
            cairo_pattern_destroy(p);
            cairo_restore(cr);
            break;
        }
        case FruitMark::Navel:  // where the blossom was, in place of a stem
            star(cr, b.X(f.faceU), b.Y(roundTop(f) + 0.08), b.S(0.05), b.S(0.02), 5);
            paintFlat(cr, darker(f.body, 0.3), 0.8);
            break;
        case FruitMark::None:
        case FruitMark::Calyx:
        case FruitMark::Crown:
        case FruitMark::Tendril:
        case FruitMark::BigLeaf:
            break;
    }
}

void stripes(cairo_t* cr, const FruitLook& f, const Frame& b) {
    if (!f.striped) return;
    cairo_save(cr);
    bodyPath(cr, f, b);
    cairo_clip(cr);
    for (int i = -3; i <= 3; ++i) {
        cairo_move_to(cr, b.X(0.5 + i * 0.14), b.Y(0.05));
        cairo_curve_to(cr, b.X(0.5 + i * 0.2), b.Y(0.4), b.X(0.5 + i * 0.2), b.Y(0.7),
                       b.X(0.5 + i * 0.14), b.Y(1.0));
        strokeLine(cr, darker(f.body, 0.3), b.S(0.05), 0.7);
    }
    cairo_restore(cr);
}

// The fruit drawn in the unit box `b` (faces at the fruit's own face spot).
void drawFruitIn(cairo_t* cr, int id, const Frame& b, FruitPart part) {
    const FruitLook& f = fruitLook(id);
    const double outline = b.S(0.03);
    switch (part) {
        case FruitPart::Body:
        case FruitPart::Silhouette: {
            const bool dark = part == FruitPart::Silhouette;
            cairo_save(cr);  // a leaning fruit leans about its face
            cairo_translate(cr, b.X(f.faceU), b.Y(f.faceV));
            cairo_rotate(cr, f.tilt);
            cairo_translate(cr, -b.X(f.faceU), -b.Y(f.faceV));
            details(cr, f, b, dark);  // leaves behind the body where they overlap it
            bodyPath(cr, f, b);
            if (dark) {
                cairo_set_line_width(cr, outline * 2);
                cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
                setColor(cr, kSilhouette);
                cairo_stroke_preserve(cr);
                cairo_fill(cr);
            } else {
                paint(cr, f.body, outline);
                stripes(cr, f, b);
                innerMark(cr, f, b);
                if (f.shape == FruitShape::Bunch || f.shape == FruitShape::VineBunch) {  // each grape's own rim and shine
                    for (std::size_t i = 0; i < kGrapes.size(); ++i) {
                        const auto p = grapeAt(f, i);
                        cairo_arc(cr, b.X(p[0]), b.Y(p[1]), b.w * kGrapeRy, 0.3, 2.6);
                        strokeLine(cr, darker(f.body, 0.25), outline * 0.6, 0.6);
                        ellipse(cr, b.X(p[0] - 0.06), b.Y(p[1] - 0.05), b.w * 0.035, b.h * 0.03);
                        paintFlat(cr, {1, 1, 1}, 0.6);
                    }
                }
                if (f.shape == FruitShape::Crown) {  // criss-cross skin of a pineapple
                    cairo_save(cr);
                    bodyPath(cr, f, b);
                    cairo_clip(cr);
                    for (int i = -4; i <= 4; ++i) {
                        cairo_move_to(cr, b.X(0.5 + i * 0.12 - 0.4), b.Y(0.3));
                        cairo_line_to(cr, b.X(0.5 + i * 0.12 + 0.4), b.Y(1.0));
                        cairo_move_to(cr, b.X(0.5 + i * 0.12 + 0.4), b.Y(0.3));
                        cairo_line_to(cr, b.X(0.5 + i * 0.12 - 0.4), b.Y(1.0));
                    }
                    strokeLine(cr, darker(f.body, 0.25), b.S(0.018), 0.6);
                    cairo_restore(cr);
                }
                details(cr, f, b, false);
            }
            cairo_restore(cr);
            break;
        }
        case FruitPart::RestFace:
        case FruitPart::ReactFace:
        case FruitPart::ClosedEyes: {
            const Mood mood = part == FruitPart::RestFace    ? Mood::Rest
                              : part == FruitPart::ReactFace ? Mood::Happy
                                                             : Mood::Blink;
            face(cr, b.X(f.faceU), b.Y(f.faceV), b.S(f.faceSize), mood, f.body);
            break;
        }
    }
}

// The body's own alpha in the silhouette colour: the fruit, drawn at the
// same place and scale, covers it exactly.
void drawBodyShape(cairo_t* cr, int id, double width, double height) {
    cairo_push_group(cr);
    drawFruitOn(cr, id, width, height, FruitPart::Body);
    cairo_pattern_t* body = cairo_pop_group(cr);
    setColor(cr, kSilhouette);
    cairo_mask(cr, body);
    cairo_pattern_destroy(body);
}

}  // namespace

void drawFruitOn(cairo_t* cr, int id, double W, double H, FruitPart part) {
    drawFruitIn(cr, id, frameOf(W, H), part);
}

void drawFruit(cairo_t* cr, const Entry& e) {
    static constexpr std::array<std::pair<const char*, FruitPart>, 5> kParts{{
        {"body", FruitPart::Body}, {"rest", FruitPart::RestFace}, {"react", FruitPart::ReactFace},
        {"blink", FruitPart::ClosedEyes}, {"shadow", FruitPart::Silhouette}}};
    const std::string part = e.recipe.value("part", "body");
    const int id = static_cast<int>(e.recipe.number("id", 1));
    if (part == "silhouette") return drawBodyShape(cr, id, e.width, e.height);
    // The character whole, as the game shows it when it smiles: the icons.
    if (part == "smiling") {
        drawFruitOn(cr, id, e.width, e.height, FruitPart::Body);
        return drawFruitOn(cr, id, e.width, e.height, FruitPart::ReactFace);
    }
    FruitPart which = FruitPart::Body;
    for (const auto& [name, p] : kParts) {
        if (part == name) which = p;
    }
    drawFruitOn(cr, id, e.width, e.height, which);
}

// Dress-up characters: a fruit with little arms and legs, drawn so that
// what is worn lands on it. Numbers are in the picture's own space, y up
// from its lower edge, as the places are given: `frame=top,bottom` is where
// the fruit's unit box spans, `eyes=x,y` the middle between the eyes (the
// glasses' lenses sit there), `feet=x` the middle between the feet (the
// shoes go there). part=blink draws the closed eyes alone, on the same canvas.
void drawDressUpCharacter(cairo_t* cr, const Entry& e) {
    const int id = static_cast<int>(e.recipe.number("id", 3));
    const double W = e.width, H = e.height;
    const auto span = e.recipe.numbers("frame");
    const auto eyes = e.recipe.numbers("eyes");
    if (span.size() != 2 || eyes.size() != 2) throw std::runtime_error("dressup needs frame=top,bottom and eyes=x,y");
    const double feetX = e.recipe.number("feet", W / 2);
    const double top = H - span[0], bottom = H - span[1];  // cairo rows
    const Frame b{W * 0.12, top, W * 0.76, bottom - top};
    constexpr double kEyeGap = 48;  // the lenses of every pair of glasses are this far apart
    const Rgb skin = fruitLook(id).body;
    if (e.recipe.value("part", "body") == "blink") {
        face(cr, eyes[0], H - eyes[1], kEyeGap, Mood::Blink, skin);
        return;
    }
    const Rgb limb = darker(skin, 0.45);
    const double hip = bottom - b.h * 0.12, sole = H - 3;
    for (int side : {-1, 1}) {
        const double foot = feetX + side * 33;
        cairo_move_to(cr, foot - side * 6, hip);
        cairo_line_to(cr, foot, sole - 7);
        strokeLine(cr, limb, 9);
        ellipse(cr, foot + side * 4, sole - 5, 10, 6);
        paintFlat(cr, limb);
        // Arms wave out and up from the sides to the canvas edges.
        const double shoulder = b.Y(0.58), hand = side > 0 ? W - 9 : 9;
        cairo_move_to(cr, b.X(0.5 + side * 0.3), shoulder);
        cairo_line_to(cr, hand, shoulder - b.h * 0.16);
        strokeLine(cr, limb, 8);
        ellipse(cr, hand, shoulder - b.h * 0.16, 7, 7);
        paintFlat(cr, limb);
    }
    drawFruitIn(cr, id, b, FruitPart::Body);
    face(cr, eyes[0], H - eyes[1], kEyeGap, Mood::Rest, skin);
}

}  // namespace pack
