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

// The berries of a bunch, in the unit box.
constexpr std::array<std::array<double, 2>, 10> kBalls{{
    {0.25, 0.3}, {0.5, 0.27}, {0.75, 0.3}, {0.18, 0.52}, {0.5, 0.5}, {0.82, 0.52},
    {0.32, 0.72}, {0.68, 0.72}, {0.5, 0.88}, {0.5, 0.7}}};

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

void lemonPath(cairo_t* cr, const Frame& b) {
    smoothClosed(cr, {{b.X(0.04), b.Y(0.56)}, {b.X(0.2), b.Y(0.3)}, {b.X(0.5), b.Y(0.2)},
                      {b.X(0.8), b.Y(0.3)}, {b.X(0.96), b.Y(0.56)}, {b.X(0.8), b.Y(0.84)},
                      {b.X(0.5), b.Y(0.93)}, {b.X(0.2), b.Y(0.84)}});
}

void bodyPath(cairo_t* cr, const FruitLook& f, const Frame& b) {
    switch (f.shape) {
        case FruitShape::Round:
            ellipse(cr, b.X(0.5), b.Y(0.56), b.w * 0.44, b.h * 0.42);
            break;
        case FruitShape::Apple:
            ellipse(cr, b.X(0.36), b.Y(0.56), b.w * 0.3, b.h * 0.38);
            ellipse(cr, b.X(0.64), b.Y(0.56), b.w * 0.3, b.h * 0.38);
            ellipse(cr, b.X(0.5), b.Y(0.66), b.w * 0.3, b.h * 0.3);
            break;
        case FruitShape::Pear:
            ellipse(cr, b.X(0.5), b.Y(0.36), b.w * 0.25, b.h * 0.24);
            ellipse(cr, b.X(0.5), b.Y(0.66), b.w * 0.42, b.h * 0.32);
            break;
        case FruitShape::Oval:
            ellipse(cr, b.X(0.5), b.Y(0.55), b.w * 0.4, b.h * 0.43);
            break;
        case FruitShape::Plum:  // slimmer than it is tall
            ellipse(cr, b.X(0.5), b.Y(0.56), b.w * 0.33, b.h * 0.42);
            break;
        case FruitShape::Lemon:
            lemonPath(cr, b);
            break;
        case FruitShape::Mango: {  // a lemon's outline tipped over to one side
            cairo_save(cr);
            cairo_translate(cr, b.X(0.5), b.Y(0.565));
            cairo_rotate(cr, -0.45);
            cairo_translate(cr, -b.X(0.5), -b.Y(0.565));
            lemonPath(cr, b);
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
        case FruitShape::Cherry:
            ellipse(cr, b.X(0.5), b.Y(0.64), b.w * 0.4, b.h * 0.34);
            break;
        case FruitShape::Bunch:
            for (const auto& p : kBalls) ellipse(cr, b.X(p[0]), b.Y(p[1]), b.w * 0.18, b.h * 0.16);
            break;
        case FruitShape::Crown:
            ellipse(cr, b.X(0.5), b.Y(0.64), b.w * 0.36, b.h * 0.33);
            break;
        case FruitShape::Spiky:
            ellipse(cr, b.X(0.5), b.Y(0.56), b.w * 0.38, b.h * 0.4);
            for (int i = 0; i < 8; ++i) {
                const double a = i * kPi / 4 + 0.3;
                const double cx = b.X(0.5 + 0.36 * std::cos(a)), cy = b.Y(0.56 + 0.38 * std::sin(a));
                polygon(cr, {{cx - b.S(0.08), cy}, {cx + b.S(0.12) * std::cos(a + 0.9), cy + b.S(0.12) * std::sin(a + 0.9)},
                             {cx + b.S(0.08), cy}});
            }
            break;
        case FruitShape::Wedge:
            smoothClosed(cr, {{b.X(0.06), b.Y(0.16)}, {b.X(0.5), b.Y(0.08)}, {b.X(0.94), b.Y(0.16)},
                              {b.X(0.72), b.Y(0.56)}, {b.X(0.5), b.Y(0.94)}, {b.X(0.28), b.Y(0.56)}});
            break;
        case FruitShape::Cube:
            roundedRect(cr, b.X(0.06), b.Y(0.1), b.w * 0.88, b.h * 0.86, b.S(0.16));
            break;
    }
}

// Stems, leaves, seeds and stripes that make each fruit recognisable.
void details(cairo_t* cr, const FruitLook& f, const Frame& b, bool silhouette) {
    const Rgb leaf = silhouette ? kSilhouette : f.leaf;
    const Rgb spot = silhouette ? kSilhouette : f.spots;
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
    switch (f.shape) {
        case FruitShape::Round:
        case FruitShape::Oval:
        case FruitShape::Plum:
        case FruitShape::Apple:
        case FruitShape::Pear:
            if (f.mark == FruitMark::Calyx) {  // a star-shaped crown on top instead of a stem
                star(cr, b.X(0.5), b.Y(0.16), b.S(0.11), b.S(0.05), 5, 36);
                paint(cr, leaf, line);
                break;
            }
            if (f.mark == FruitMark::Eyes) break;  // no stem: the eyes are on top
            cairo_move_to(cr, b.X(0.5), b.Y(f.shape == FruitShape::Pear ? 0.14 : 0.2));
            cairo_line_to(cr, b.X(0.53), b.Y(0.04));
            strokeLine(cr, silhouette ? kSilhouette : hex("7a5230"), b.S(0.05));
            leafAt(0.53, 0.09, 0.26, -0.4);
            break;
        case FruitShape::Lemon:
        case FruitShape::Mango:
        case FruitShape::Spiky:
            leafAt(0.48, 0.2, 0.24, -0.7);
            break;
        case FruitShape::Berry:
        case FruitShape::Crown:
            for (int i = 0; i < 5; ++i) {
                const double a = -kPi / 2 + (i - 2) * 0.45;
                const double v = f.shape == FruitShape::Crown ? 0.33 : 0.22;
                leafAt(0.5, v, f.shape == FruitShape::Crown ? 0.3 : 0.22, a);
            }
            break;
        case FruitShape::Cherry:
            cairo_move_to(cr, b.X(0.5), b.Y(0.32));
            cairo_curve_to(cr, b.X(0.5), b.Y(0.2), b.X(0.6), b.Y(0.1), b.X(0.72), b.Y(0.04));
            strokeLine(cr, silhouette ? kSilhouette : hex("5d8a2e"), b.S(0.05));
            leafAt(0.7, 0.06, 0.24, 0.3);
            break;
        case FruitShape::Bunch:
            cairo_move_to(cr, b.X(0.5), b.Y(0.16));
            cairo_line_to(cr, b.X(0.52), b.Y(0.03));
            strokeLine(cr, silhouette ? kSilhouette : hex("7a5230"), b.S(0.05));
            leafAt(0.52, 0.1, 0.28, -0.2);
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
        case FruitShape::Cube:
            break;
    }
    if (silhouette || f.spotCount == 0) return;
    // Seeds or freckles, placed on a fixed spiral so every fruit keeps its look.
    for (int i = 0; i < f.spotCount; ++i) {
        const double a = i * 2.39996, r = 0.12 + 0.22 * std::sqrt((i + 0.5) / f.spotCount);
        const double u = 0.5 + r * std::cos(a), v = 0.64 + r * 0.8 * std::sin(a);
        if (std::fabs(u - 0.5) < 0.2 && v < 0.72 && v > 0.42) continue;  // keep the face clear
        ellipse(cr, b.X(u), b.Y(v), b.S(0.022), b.S(0.032));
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
            for (const auto& [u, v] : std::array<std::pair<double, double>, 3>{{{0.41, 0.25}, {0.59, 0.25}, {0.5, 0.33}}}) {
                ellipse(cr, b.X(u), b.Y(v), b.S(0.05), b.S(0.045));
                paintFlat(cr, f.spots, 0.95);
            }
            for (int i = 0; i < 14; ++i) {  // fibres along the shell
                const double a = i * 2 * kPi / 14 + 0.2;
                const double u = 0.5 + 0.38 * std::cos(a), v = 0.56 + 0.36 * std::sin(a);
                cairo_move_to(cr, b.X(u), b.Y(v));
                cairo_line_to(cr, b.X(u + 0.05 * std::cos(a + 1.2)), b.Y(v + 0.05 * std::sin(a + 1.2)));
            }
            strokeLine(cr, lighter(f.body, 0.3), b.S(0.02), 0.8);
            break;
        case FruitMark::Blush: {  // red over the upper right, as a ripe mango has
            cairo_save(cr);
            bodyPath(cr, f, b);
            cairo_clip(cr);
            cairo_pattern_t* p = cairo_pattern_create_radial(b.X(0.8), b.Y(0.3), 0, b.X(0.8), b.Y(0.3), b.S(0.5));
            cairo_pattern_add_color_stop_rgba(p, 0, f.spots.r, f.spots.g, f.spots.b, 0.85);
            cairo_pattern_add_color_stop_rgba(p, 1, f.spots.r, f.spots.g, f.spots.b, 0);
            cairo_set_source(cr, p);
            cairo_paint(cr);
            cairo_pattern_destroy(p);
            cairo_restore(cr);
            break;
        }
        case FruitMark::None:
        case FruitMark::Calyx:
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
                if (f.shape == FruitShape::Bunch) {  // each berry's own rim and shine
                    for (const auto& p : kBalls) {
                        cairo_arc(cr, b.X(p[0]), b.Y(p[1]), b.w * 0.16, 0.3, 2.6);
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

// A puzzle card lies on its dish with its cut line in the gap between the
// dish's two tap zones; `at=dx,dy` puts the card's centre that far from the
// canvas centre (design units, y up), so the sprite stands where the play
// puts it. The card shows the fruit faintly; each overlay, on the same
// canvas, is one candidate fruit drawn in the same place and cut at the same
// line, so the two right halves join into one fruit.
void drawPuzzle(cairo_t* cr, const Entry& e) {
    constexpr double kCardW = 250, kCardH = 284, kFruit = 240, kCorner = 36;
    const std::string part = e.recipe.value("part", "card");
    const int id = static_cast<int>(e.recipe.number("id", 1));
    const auto at = e.recipe.numbers("at");
    const double cx = e.width / 2.0 + (at.size() == 2 ? at[0] : 0);
    const double cy = e.height / 2.0 - (at.size() == 2 ? at[1] : 0);
    const double x0 = cx - kCardW / 2, y0 = cy - kCardH / 2;
    const auto fruitAt = [&](FruitPart which) {
        cairo_save(cr);
        cairo_translate(cr, cx - kFruit / 2, cy - kFruit / 2);
        drawFruitOn(cr, id, kFruit, kFruit, which);
        cairo_restore(cr);
    };
    if (part == "card") {
        roundedRect(cr, x0, y0, kCardW, kCardH, kCorner);
        paint(cr, rgb(0xfff6dc), 5);
        cairo_push_group(cr);
        fruitAt(FruitPart::Silhouette);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, 0.25);
        cairo_move_to(cr, x0 + 12, cy);
        cairo_line_to(cr, x0 + kCardW - 12, cy);
        strokeDashed(cr, rgb(0xc9a05a), 4, 14, 10);
        return;
    }
    cairo_save(cr);
    if (part == "up") cairo_rectangle(cr, 0, 0, e.width, cy);
    else cairo_rectangle(cr, 0, cy, e.width, e.height - cy);
    cairo_clip(cr);
    fruitAt(FruitPart::Body);
    fruitAt(FruitPart::RestFace);
    cairo_restore(cr);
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
