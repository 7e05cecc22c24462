// The pizza and biscuit kitchens. The topping places and the cut line are the
// play's own numbers: the outlines and the pizza halves are drawn from them.
#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "assets/generator/Drawers.h"
#include "assets/generator/Paint.h"

namespace pack {

namespace {

// A point in design units with y up; the drawing code flips y when it turns one into cairo pixels.
struct P { double x, y; };

// Where each topping sits on the pizza (design units) and how big it is there.
struct Topping { std::string_view kind; double size; std::array<P, 4> places; int count; };
// Row order is paint order on the whole pizza, so later kinds lie over earlier ones. Kinds with
// three places leave the fourth at (0, 0), which is why loops must stop at `count` and not at the
// array's size.
constexpr std::array<Topping, 4> kToppings{{
    {"meat", 120, {{{420, 520}, {657, 512}, {409, 305}, {657, 284}}}, 4},
    {"mushroom", 80, {{{546, 562}, {358, 410}, {530, 231}, {697, 401}}}, 4},
    {"pineapple", 80, {{{452, 446}, {607, 453}, {532, 324}}}, 3},
    {"fruit", 60, {{{530, 489}, {447, 358}, {633, 359}}}, 3},
}};
constexpr P kPizzaCentre{537, 384};
constexpr double kPizzaRadius = 212;
// The line does not pass through the pizza's centre: it runs about 24 units to the upper left of
// it, so half 1 is the smaller piece.
constexpr P kCutFrom{724, 629}, kCutTo{310, 166};   // the cutting stroke's start and end regions
// The design point that falls on the middle of each half's own canvas, half 1 first.
constexpr std::array<P, 2> kHalfCentres{{{484, 463}, {584, 323}}};
constexpr double kCutGap = 4;    // pixels between each half and the cut
constexpr std::array<unsigned, 3> kFruitPieces{0xff4f6a, 0x8a4fd8, 0x5ccf6a};

Rgb sauceColor(int sauce) { return sauce == 2 ? rgb(0xffb52e) : rgb(0xe8402f); }

// The outline of piece `index` of a group, centred at (cx, cy), `s` across:
// every piece of a group has a shape of its own, and its place on the pizza
// shows that same shape, so a child sees where each piece goes.
void toppingPath(cairo_t* cr, std::string_view kind, double cx, double cy, double s, int index) {
    if (kind == "meat") {
        switch (index % 4) {
            case 0: ellipse(cr, cx, cy, s * 0.45, s * 0.45); break;                                    // a round slice
            case 1: roundedRect(cr, cx - s * 0.38, cy - s * 0.38, s * 0.76, s * 0.76, s * 0.12); break;  // a square of ham
            case 2:
                polygon(cr, {{cx, cy - s * 0.45}, {cx + s * 0.46, cy + s * 0.36}, {cx - s * 0.46, cy + s * 0.36}});  // a wedge
                break;
            default: heart(cr, cx, cy + s * 0.02, s * 0.84); break;                                   // a heart
        }
    } else if (kind == "mushroom") {
        // Cap widths and heights, stem widths and heights; the last is a pair.
        static constexpr std::array<std::array<double, 4>, 3> kMushrooms{{
            {0.44, 0.44, 0.28, 0.45}, {0.48, 0.24, 0.2, 0.32}, {0.3, 0.42, 0.18, 0.4}}};
        const auto one = [&](double x, double y, double k, const std::array<double, 4>& m) {
            cairo_new_sub_path(cr);
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_scale(cr, m[0] * k, m[1] * k);
            cairo_arc(cr, 0, 0, 1, kPi, 2 * kPi);
            cairo_restore(cr);
            cairo_close_path(cr);
            roundedRect(cr, x - m[2] * k / 2, y - k * 0.02, m[2] * k, m[3] * k, m[2] * k * 0.35);
        };
        const int i = index % 4;
        if (i < 3) {
            one(cx, cy - s * (i == 2 ? 0.0 : 0.02), s, kMushrooms[static_cast<std::size_t>(i)]);
        } else {
            one(cx - s * 0.22, cy - s * 0.04, s * 0.56, kMushrooms[0]);
            one(cx + s * 0.22, cy + s * 0.06, s * 0.5, kMushrooms[0]);
        }
    } else if (kind == "pineapple") {
        switch (index % 3) {
            case 0: polygon(cr, {{cx - s * 0.42, cy - s * 0.3}, {cx + s * 0.42, cy - s * 0.3}, {cx, cy + s * 0.42}}); break;
            case 1:  // a piece of a ring
                cairo_new_sub_path(cr);
                cairo_arc(cr, cx, cy + s * 0.3, s * 0.62, kPi * 1.22, kPi * 1.78);
                cairo_arc_negative(cr, cx, cy + s * 0.3, s * 0.3, kPi * 1.78, kPi * 1.22);
                cairo_close_path(cr);
                break;
            default:  // a chunk standing on its corner
                polygon(cr, {{cx, cy - s * 0.45}, {cx + s * 0.45, cy}, {cx, cy + s * 0.45}, {cx - s * 0.45, cy}});
                break;
        }
    } else {
        switch (index % 3) {
            case 0: ellipse(cr, cx, cy, s * 0.42, s * 0.42); break;
            case 1: star(cr, cx, cy + s * 0.04, s * 0.47, s * 0.22, 5); break;
            default:  // a half moon, flat side down
                cairo_new_sub_path(cr);
                cairo_arc(cr, cx, cy + s * 0.18, s * 0.45, kPi, 2 * kPi);
                cairo_close_path(cr);
                break;
        }
    }
}

void toppingAt(cairo_t* cr, std::string_view kind, double cx, double cy, double s, int index) {
    const double line = s * 0.04;
    toppingPath(cr, kind, cx, cy, s, index);
    if (kind == "meat") {
        paint(cr, rgb(0xd2455a), line);
        for (int i = 0; i < 5; ++i) {
            ellipse(cr, cx + s * 0.18 * std::cos(i * 1.3), cy + s * 0.05 + s * 0.16 * std::sin(i * 1.3), s * 0.05, s * 0.04);
            paintFlat(cr, rgb(0xffd6d6));
        }
    } else if (kind == "mushroom") {
        paint(cr, rgb(0xc98a5a), line);
    } else if (kind == "pineapple") {
        paint(cr, rgb(0xffd23f), line);
    } else {
        paint(cr, rgb(kFruitPieces[static_cast<std::size_t>(index) % kFruitPieces.size()]), line);
        ellipse(cr, cx - s * 0.12, cy - s * 0.08, s * 0.08, s * 0.06);
        paintFlat(cr, {1, 1, 1}, 0.6);
    }
}

// Returns a pointer into the constant table, or null for an unknown kind, which the caller has to
// test.
const Topping* toppingNamed(std::string_view kind) {
    for (const auto& t : kToppings) {
        if (t.kind == kind) return &t;
    }
    return nullptr;
}

// A whole topped pizza with its centre at (cx, cy) in cairo pixels; design
// offsets map 1:1 (y flipped).
void wholePizza(cairo_t* cr, double cx, double cy, int sauce) {
    ellipse(cr, cx, cy, kPizzaRadius, kPizzaRadius);
    paint(cr, rgb(0xe8a95a), 6);
    // Sauce stops at 0.86 of the radius, about 182 of 212 pixels, leaving a ring of crust about 30
    // wide.
    ellipse(cr, cx, cy, kPizzaRadius * 0.86, kPizzaRadius * 0.86);
    paint(cr, sauceColor(sauce), 0);
    for (const auto& t : kToppings) {
        for (int i = 0; i < t.count; ++i) {
            // The first meat place (420, 520) is 117 left of and 136 above the pizza's centre, so
            // it lands at cx - 117, cy - 136.
            toppingAt(cr, t.kind, cx + t.places[i].x - kPizzaCentre.x, cy - (t.places[i].y - kPizzaCentre.y), t.size, i);
        }
    }
}

void pizzaItem(cairo_t* cr, const Entry& e, const std::string& item) {
    const double W = e.width, H = e.height;
    if (item == "bottle") {
        const Rgb c = sauceColor(static_cast<int>(e.recipe.number("sauce", 1)));
        roundedRect(cr, W * 0.38, H * 0.04, W * 0.24, H * 0.18, 6);
        paint(cr, rgb(0xffffff), 3);
        roundedRect(cr, W * 0.1, H * 0.18, W * 0.8, H * 0.78, W * 0.3);
        paint(cr, c, 3);
        label(cr, "~", W / 2, H * 0.58, W * 0.5, {1, 1, 1}, darker(c));
    } else if (item == "topping") {
        const std::string kind = e.recipe.value("kind", "meat");
        toppingAt(cr, kind, W / 2, H / 2, std::min(W, H) * 0.95, static_cast<int>(e.recipe.number("index", 0)));
    } else if (item == "dough" || item == "baked" || item == "sauce") {
        const double r = std::min(W, H) / 2 - 6;
        ellipse(cr, W / 2, H / 2, r, r);
        if (item == "sauce") {
            paintFlat(cr, {1, 1, 1}, 0);
            ellipse(cr, W / 2, H / 2, r * 0.86, r * 0.86);
            paint(cr, sauceColor(static_cast<int>(e.recipe.number("sauce", 1))), 0);
        } else {
            paint(cr, item == "baked" ? rgb(0xe8a95a) : rgb(0xffe9c4), 5);
        }
    } else if (item == "powder") {
        for (int i = 0; i < 14; ++i) {  // every puff stays inside the canvas
            const double a = i * 0.45, d = (i % 3) * 0.06 - 0.08;
            ellipse(cr, W / 2 + W * (0.32 + d) * std::cos(a), H / 2 + H * (0.32 + d) * std::sin(a), W * 0.12, H * 0.1);
        }
        ellipse(cr, W / 2, H / 2, W * 0.42, H * 0.42);
        paintFlat(cr, {1, 1, 1}, 0.75);
    } else if (item == "outlines") {  // each place shows its own piece's shape, faint and dashed
        const Topping* t = toppingNamed(e.recipe.value("kind", "meat"));
        if (!t) return;
        const std::array<double, 2> dash{10, 8};
        for (int i = 0; i < t->count; ++i) {
            toppingPath(cr, t->kind, t->places[i].x, H - t->places[i].y, t->size * 0.95, i);
            setColor(cr, {1, 1, 1}, 0.3);
            cairo_fill_preserve(cr);
            cairo_set_dash(cr, dash.data(), 2, 0);
            strokeLine(cr, {1, 1, 1}, 5);
            cairo_set_dash(cr, nullptr, 0, 0);
        }
    } else if (item == "cutline") {
        const std::array<double, 2> dash{22, 14};
        cairo_move_to(cr, kCutFrom.x, H - kCutFrom.y);
        cairo_line_to(cr, kCutTo.x, H - kCutTo.y);
        cairo_set_dash(cr, dash.data(), 2, 0);
        strokeLine(cr, {1, 1, 1}, 9);
        cairo_set_dash(cr, nullptr, 0, 0);
    } else if (item == "half") {
        // The whole pizza drawn where it lay, clipped to one side of the cut.
        const int half = static_cast<int>(e.recipe.number("half", 1));
        const P at = kHalfCentres[half == 2 ? 1 : 0];
        const double cx = W / 2 + kPizzaCentre.x - at.x, cy = H / 2 - (kPizzaCentre.y - at.y);
        double fx = W / 2 + kCutFrom.x - at.x, fy = H / 2 - (kCutFrom.y - at.y);
        double tx = W / 2 + kCutTo.x - at.x, ty = H / 2 - (kCutTo.y - at.y);
        const double side = half == 2 ? -1 : 1;
        // Each half keeps clear of the cut by kCutGap, so the two read as two.
        const double cutLength = std::hypot(tx - fx, ty - fy);
        const double nx = -(ty - fy) / cutLength, ny = (tx - fx) / cutLength;  // towards half 1
        fx += side * nx * kCutGap, fy += side * ny * kCutGap;
        tx += side * nx * kCutGap, ty += side * ny * kCutGap;
        cairo_save(cr);
        const double far = 2000;
        polygon(cr, {{fx + (fx - tx) * 3, fy + (fy - ty) * 3}, {tx + (tx - fx) * 3, ty + (ty - fy) * 3},
                     {tx + (tx - fx) * 3 + side * nx * far, ty + (ty - fy) * 3 + side * ny * far},
                     {fx + (fx - tx) * 3 + side * nx * far, fy + (fy - ty) * 3 + side * ny * far}});
        cairo_clip(cr);
        wholePizza(cr, cx, cy, static_cast<int>(e.recipe.number("sauce", 1)));
        cairo_restore(cr);
    }
}

void biscuitItem(cairo_t* cr, const Entry& e, const std::string& item) {
    const double W = e.width, H = e.height;
    if (item == "biscuitdough") {
        const double stage = e.recipe.number("stage", 1);
        if (stage < 7) {  // a lump, flatter and wider with every roll
            // Sized from the flat sheet's canvas (`sheet=w,h`), centred on a
            // canvas of its own that is only a little larger, so the place
            // where the pin rolls grows with what is drawn.
            const auto sheet = e.recipe.numbers("sheet");
            const double SW = sheet.size() == 2 ? sheet[0] : W, SH = sheet.size() == 2 ? sheet[1] : H;
            const double rx = SW * (0.21 + 0.2 * stage / 7), ry = SH * (0.2 + 0.2 * stage / 7);
            smoothClosed(cr, {{W / 2 - rx, H / 2}, {W / 2 - rx * 0.6, H / 2 - ry}, {W / 2 + rx * 0.7, H / 2 - ry * 0.95},
                              {W / 2 + rx, H / 2 + ry * 0.1}, {W / 2 + rx * 0.5, H / 2 + ry}, {W / 2 - rx * 0.7, H / 2 + ry * 0.9}});
        } else {  // rolled flat: a sheet out to its corners, where outlines stand too
            Points sheet;
            const double a = W / 2 - 10, b = H / 2 - 10;
            for (int i = 0; i < 24; ++i) {
                const double t = i * 2 * kPi / 24, c = std::cos(t), sn = std::sin(t);
                const double wobble = 1 - 0.015 * (1 + std::sin(i * 2.7));
                sheet.push_back({W / 2 + a * wobble * std::copysign(std::sqrt(std::abs(c)), c),
                                 H / 2 + b * wobble * std::copysign(std::sqrt(std::abs(sn)), sn)});
            }
            smoothClosed(cr, sheet);
        }
        paint(cr, rgb(0xf6d9a8), 5);
    } else if (item == "stick") {
        for (double x : {0.075, 0.925}) {  // the handles, inside the picture
            roundedRect(cr, W * x - W * 0.06, H * 0.3, W * 0.12, H * 0.4, H * 0.2);
            paint(cr, rgb(0xc0703a), 3);
        }
        roundedRect(cr, W * 0.12, H * 0.08, W * 0.76, H * 0.84, H * 0.4);
        paint(cr, rgb(0xf0b870), 3);
    } else if (item == "cone") {  // lies on its side, tip to the left
        const Rgb c = colorArg(e, "color", "ff4f6a");
        polygon(cr, {{W * 0.03, H * 0.5}, {W * 0.7, H * 0.12}, {W * 0.7, H * 0.88}});
        paint(cr, rgb(0xf3f0ff), 3);
        ellipse(cr, W * 0.8, H * 0.5, W * 0.16, H * 0.4);
        paint(cr, c, 3);
        ellipse(cr, W * 0.04, H * 0.5, W * 0.025, H * 0.07);
        paintFlat(cr, c);
    } else if (item == "tray") {
        roundedRect(cr, 8, 8, W - 16, H - 16, 40);
        paint(cr, rgb(0xb8c4d6), 5);
        roundedRect(cr, 30, 30, W - 60, H - 60, 28);
        paintFlat(cr, rgb(0xd8e2ef));
    } else if (item == "plate") {  // a shallow dish in the lower `dish` rows, clear above, for fruits to stand on
        const double dish = std::min(H, e.recipe.number("dish", H)), top = H - dish;
        roundedRect(cr, 4, top + 4, W - 8, dish - 8, (dish - 8) / 2);
        paint(cr, rgb(0xb8c4d6), 3);
        roundedRect(cr, 18, top + 9, W - 36, (dish - 8) * 0.5, (dish - 8) / 4);
        paintFlat(cr, rgb(0xd8e2ef));
    } else if (item == "dish") {  // a round plate seen from above: rim, well, a gleam
        const double r = std::min(W, H) / 2 - 6;
        ellipse(cr, W / 2, H / 2, r, r);
        paint(cr, rgb(0xf7f9fc), 5);
        ellipse(cr, W / 2, H / 2, r * 0.8, r * 0.8);
        paintFlat(cr, rgb(0xdfe8f3));
        cairo_arc(cr, W / 2, H / 2, r * 0.9, kPi * 1.1, kPi * 1.4);
        strokeLine(cr, {1, 1, 1}, r * 0.05, 0.9);
    } else if (item == "bakingtray") {  // a thin rim, so the six biscuits lie inside it
        roundedRect(cr, 6, 6, W - 12, H - 12, 36);
        paint(cr, rgb(0xb8c4d6), 5);
        roundedRect(cr, 22, 22, W - 44, H - 44, 26);
        paintFlat(cr, rgb(0xd8e2ef));
    } else if (item == "workboard") {  // the wooden board under the whole rolled dough
        roundedRect(cr, 150, 63, 640, 555, 50);
        paint(cr, rgb(0xd9a05b), 6);
        for (int i = 1; i < 6; ++i) {
            cairo_move_to(cr, 180, 63 + i * 92.5);
            cairo_line_to(cr, 760, 63 + i * 92.5);
        }
        strokeLine(cr, rgb(0xc08a48), 4, 0.6);
    }
}

}  // namespace

// Both helpers are called every time and no item name occurs in both, so at most one of them
// draws. An unknown item leaves the canvas empty without an error.
void drawKitchen(cairo_t* cr, const Entry& e) {
    const std::string item = e.recipe.value("item", "dough");
    pizzaItem(cr, e, item);
    biscuitItem(cr, e, item);
}

}  // namespace pack
