// Cars, trolleys, shop carts and counters, helicopters. The wheels are their
// own pictures (they turn), so the bodies leave room for them.
#include <algorithm>
#include <array>
#include <cmath>

#include "assets/generator/Drawers.h"
#include "assets/generator/Paint.h"

namespace pack {

// A little truck: cab on the left, an open bed on the right whose rim is low
// enough for the fruits riding in it to show. `margin=x,y` leaves x blank
// pixels at the left and right and y at the top and bottom, for a car without
// wheels of its own whose wheel arches would otherwise reach the canvas's
// edge; the other numbers are then measured inside the margin.
void drawCar(cairo_t* cr, const Entry& e) {
    const auto margin = e.recipe.numbers("margin");
    const double mx = margin.size() == 2 ? margin[0] : 0, my = margin.size() == 2 ? margin[1] : 0;
    cairo_save(cr);
    cairo_translate(cr, mx, my);
    const double W = e.width - 2 * mx, H = e.height - 2 * my, line = W * 0.008;
    const Rgb c = colorArg(e, "color", "ff5a5a");
    const double rim = H - e.recipe.number("rim", 150);     // bed rim, from the bottom
    const auto wheels = e.recipe.numbers("wheels");         // wheel centres x, from the left
    roundedRect(cr, W * 0.03, H * 0.12, W * 0.4, H * 0.62, W * 0.06);   // cab
    roundedRect(cr, W * 0.36, rim, W * 0.61, H * 0.84 - rim, W * 0.04); // bed
    paint(cr, c, line);
    roundedRect(cr, W * 0.08, H * 0.18, W * 0.26, H * 0.24, W * 0.03);  // window
    paint(cr, hex("bfe8ff"), line);
    for (double x : wheels) {  // dark wheel arches behind the separate wheels
        ellipse(cr, x, H - e.recipe.number("axle", 52), H * 0.21, H * 0.21);
        paintFlat(cr, darker(c, 0.55));
    }
    ellipse(cr, W * 0.05, H * 0.62, W * 0.025, H * 0.05);   // headlight
    paint(cr, hex("fff3a0"), line);
    // A white board behind the kind sign (`sign=x,y`, from the lower-left
    // corner), so the fruit shows on every car colour: room for a fruit 38
    // across and up to 60 tall (a crowned one) with a margin all round,
    // and below the bed's rim.
    const auto sign = e.recipe.numbers("sign");
    if (sign.size() == 2) {
        constexpr double kBoardW = 56, kBoardH = 76;
        roundedRect(cr, sign[0] - kBoardW / 2, H - sign[1] - kBoardH / 2, kBoardW, kBoardH, 12);
        paint(cr, hex("ffffff"), line);
    }
    cairo_restore(cr);
}

// Flat carts: a deck at `deck` (from the bottom), an engine or handle on the
// right; `span=x0,x1` (pixels) is how far across the canvas the cart is drawn,
// so a long trolley can keep its canvas (and every place on it) yet fit a
// narrow screen.
void drawTrolley(cairo_t* cr, const Entry& e) {
    const double W = e.width, H = e.height, line = std::max(3.0, H * 0.015);
    const std::string part = e.recipe.value("part", "body");
    const Rgb c = colorArg(e, "color", "3fa9f5");
    if (part == "rail") {  // the front rail drawn over the riders' feet
        // Only a band `lift` above the bottom is drawn: the riders' faces,
        // higher up in the picture, stay in sight. `span=x0,x1` keeps it to
        // the wagon the riders stand in, so it starts where the wagon does.
        const double lift = std::clamp(e.recipe.number("lift", 0), 0.0, H);
        const double band = std::min(H - lift, e.recipe.number("band", H));
        const double top = H - lift - band;
        const auto span = e.recipe.numbers("span");
        const double x0 = span.size() == 2 ? span[0] : 0, x1 = span.size() == 2 ? span[1] : W;
        roundedRect(cr, x0 + line, top + line, x1 - x0 - 2 * line, band - 2 * line, band * 0.4);
        paint(cr, c, line);
        for (int i = 1; i < 12; ++i) {
            ellipse(cr, x0 + (x1 - x0) * i / 12.0, top + band / 2, band * 0.12, band * 0.12);
            paintFlat(cr, hex("ffe45c"));
        }
        return;
    }
    const double deck = H - e.recipe.number("deck", 70);
    const double cartEnd = W * e.recipe.number("cart", 0.92);
    const double sides = e.recipe.number("sides", 30);   // how far the cart's sides rise above the deck
    const auto span = e.recipe.numbers("span");
    const double x0 = span.size() == 2 ? span[0] : W * 0.02, x1 = span.size() == 2 ? span[1] : W * 0.97;
    roundedRect(cr, x0, deck - sides, cartEnd - x0, H * 0.16 + sides, H * 0.06);
    paint(cr, c, line);
    for (int i = 1; i < 8; ++i) {  // planks along the side
        const double x = x0 + (cartEnd - x0) * i / 8.0;
        cairo_move_to(cr, x, deck - sides + line * 2);
        cairo_line_to(cr, x, deck + H * 0.16 - line * 2);
    }
    strokeLine(cr, lighter(c, 0.35), line);
    for (double x : e.recipe.numbers("wheels")) {
        ellipse(cr, x, H - e.recipe.number("axle", 40), H * 0.12, H * 0.12);
        paintFlat(cr, darker(c, 0.55));
    }
    if (cartEnd < W * 0.9) {  // an engine in front pulls the cart
        roundedRect(cr, cartEnd + W * 0.01, H * 0.22, x1 - cartEnd - W * 0.01, deck - H * 0.22 + H * 0.16, H * 0.1);
        paint(cr, hex("ff5a5a"), line);
        roundedRect(cr, cartEnd + W * 0.04, H * 0.3, (x1 - cartEnd) * 0.4, H * 0.2, H * 0.04);
        paint(cr, hex("bfe8ff"), line);
        roundedRect(cr, x1 - W * 0.07, H * 0.04, W * 0.04, H * 0.2, 6);
        paint(cr, hex("5a5a70"), line);
    } else {  // a push handle
        cairo_move_to(cr, x1 - W * 0.07, deck);
        cairo_line_to(cr, x1, H * 0.08);
        strokeLine(cr, darker(c, 0.2), H * 0.05);
    }
}

namespace {

// A wire shopping cart seen from the side, low enough to roll under the
// lowest shelf: its basket from `rim` down to `floor`, wheels of radius
// `wheel` at `axle` (all pixels from the picture's bottom edge), the handle
// rising at the back. The back picture holds the basket's far wall, the
// handle, the frame and the wheels; the front one the near wall, a mesh that
// lets what rides inside show through. `margin` pixels of clear canvas round
// the cart leave room for what reaches its corners (the handle's grip); the
// numbers then count from the cart's own frame, as on a picture without one.
void drawBasketCart(cairo_t* cr, const Entry& e, bool front) {
    const double margin = std::max(0.0, e.recipe.number("margin", 0));
    cairo_translate(cr, margin, margin);
    const double W = e.width - 2 * margin, H = e.height - 2 * margin, line = 3;
    const Rgb c = colorArg(e, "color", "ff6f61");
    const double rim = H - e.recipe.number("rim", H * 0.8), floor = H - e.recipe.number("floor", H * 0.55);
    const double axle = H - e.recipe.number("axle", H * 0.5), wheel = e.recipe.number("wheel", 12);
    const Points basket{{W * 0.08, rim}, {W * 0.97, rim}, {W * 0.9, floor}, {W * 0.15, floor}};
    if (!front) {
        cairo_move_to(cr, W * 0.1, rim);  // the handle, pushed from the left
        cairo_line_to(cr, W * 0.035, line * 4);
        strokeLine(cr, hex("5a5a70"), 8);
        roundedRect(cr, 0, 0, W * 0.07, 14, 7);
        paint(cr, hex("3a3a48"), 2);
        polygon(cr, basket);
        paint(cr, darker(c, 0.35), line);
        cairo_move_to(cr, W * 0.15, floor);  // the frame between basket and wheels
        cairo_line_to(cr, W * 0.9, floor);
        cairo_move_to(cr, W * 0.2, floor);
        cairo_line_to(cr, W * 0.22, axle);
        cairo_move_to(cr, W * 0.85, floor);
        cairo_line_to(cr, W * 0.82, axle);
        strokeLine(cr, hex("5a5a70"), 6);
        for (double x : {0.22, 0.82}) {
            ellipse(cr, W * x, axle, wheel, wheel);
            paint(cr, hex("3a3a48"), 2);
            ellipse(cr, W * x, axle, wheel * 0.4, wheel * 0.4);
            paintFlat(cr, hex("d9dde8"));
        }
        return;
    }
    polygon(cr, basket);
    paintFlat(cr, c, 0.45);
    cairo_save(cr);
    polygon(cr, basket);
    cairo_clip(cr);
    for (double x = W * 0.08; x < W; x += 26) {  // the wire mesh
        cairo_move_to(cr, x, rim);
        cairo_line_to(cr, x + (floor - rim) * 0.1, floor);
    }
    for (double y = rim + 16; y < floor; y += 16) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, W, y);
    }
    strokeLine(cr, lighter(c, 0.3), 3);
    cairo_restore(cr);
    polygon(cr, basket);
    strokeLine(cr, darker(c, 0.3), line * 2);
    roundedRect(cr, W * 0.06, rim - 5, W * 0.93, 10, 5);  // the top bar
    paint(cr, c, 2);
}

}  // namespace

// A till standing on a counter: a keyed box with its display on a stalk,
// from x0 to x1 and from `top` down to the counter's edge at `base`.
void till(cairo_t* cr, double x0, double x1, double top, double base, double line) {
    const double w = x1 - x0, h = base - top;
    roundedRect(cr, x0 + w * 0.42, top + h * 0.2, w * 0.16, h * 0.3, 4);  // the stalk
    paint(cr, hex("5a5a70"), line * 0.6);
    roundedRect(cr, x0 + w * 0.1, top, w * 0.8, h * 0.26, 8);            // the display
    paint(cr, hex("bfe8ff"), line);
    roundedRect(cr, x0, top + h * 0.42, w, h * 0.58, 10);               // the keyed box
    paint(cr, hex("7a8fe0"), line);
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < 3; ++col) {
            roundedRect(cr, x0 + w * (0.12 + 0.28 * col), top + h * (0.52 + 0.2 * row), w * 0.2, h * 0.12, 3);
            paint(cr, {1, 1, 1}, line * 0.4);
        }
    }
}

// An open shop cart seen from the side, pushed from the left: its near wall
// is only a low panel, so whatever rides in it shows from its feet up in front
// of the far wall. Heights are pixels from the bottom: the basket's `floor`,
// the near `panel`'s top, the far wall's `rim`, the `axle` of wheels of radius
// `wheel`; `basket=x0,x1` its ends. The back picture holds the far wall, the
// handle, the frame and the wheels; the front one the near panel.
namespace {
void openCart(cairo_t* cr, const Entry& e, bool front, Rgb c) {
    const double W = e.width, H = e.height, line = 3;
    const auto ends = e.recipe.numbers("basket");
    const double x0 = ends.size() == 2 ? ends[0] : W * 0.06, x1 = ends.size() == 2 ? ends[1] : W * 0.96;
    const double floor = H - e.recipe.number("floor", H * 0.6), panel = H - e.recipe.number("panel", H * 0.68);
    const double rim = H - e.recipe.number("rim", H * 0.95), axle = H - e.recipe.number("axle", H * 0.55);
    const double wheel = e.recipe.number("wheel", 12), slant = (floor - rim) * 0.15;
    if (front) {
        polygon(cr, {{x0 + slant * 0.8, panel}, {x1 - slant * 0.4, panel}, {x1 - slant * 0.5, floor + 4},
                     {x0 + slant, floor + 4}});
        paint(cr, c, line);
        cairo_move_to(cr, x0 + slant, panel + 4);
        cairo_line_to(cr, x1 - slant * 0.5, panel + 4);
        strokeLine(cr, lighter(c, 0.5), line);
        return;
    }
    cairo_move_to(cr, x0 + 4, rim + 6);  // the handle, the child's end
    cairo_line_to(cr, 6, std::max(4.0, rim - 6));
    strokeLine(cr, hex("5a5a70"), 7);
    const Points wall{{x0, rim}, {x1, rim}, {x1 - slant * 0.5, floor}, {x0 + slant, floor}};
    polygon(cr, wall);
    paint(cr, darker(c, 0.3), line);
    cairo_save(cr);
    polygon(cr, wall);
    cairo_clip(cr);
    for (double x = x0 + 22; x < x1; x += 26) {  // the wire mesh of the far wall
        cairo_move_to(cr, x, rim);
        cairo_line_to(cr, x + slant * 0.3, floor);
    }
    for (double y = rim + 14; y < floor; y += 14) {
        cairo_move_to(cr, x0, y);
        cairo_line_to(cr, x1, y);
    }
    strokeLine(cr, darker(c, 0.5), 2);
    cairo_restore(cr);
    roundedRect(cr, x0 - 2, rim - 4, x1 - x0 + 4, 8, 4);  // the top bar
    paint(cr, c, 2);
    cairo_move_to(cr, x0 + slant, floor);  // the frame down to the wheels
    cairo_line_to(cr, x1 - slant, floor);
    for (double x : {x0 + (x1 - x0) * 0.18, x1 - (x1 - x0) * 0.18}) {
        cairo_move_to(cr, x, floor);
        cairo_line_to(cr, x, axle);
    }
    strokeLine(cr, hex("5a5a70"), 6);
    for (double x : {x0 + (x1 - x0) * 0.18, x1 - (x1 - x0) * 0.18}) {
        ellipse(cr, x, axle, wheel, wheel);
        paint(cr, hex("3a3a48"), 2);
        ellipse(cr, x, axle, wheel * 0.4, wheel * 0.4);
        paintFlat(cr, hex("d9dde8"));
    }
}
}  // namespace

// Shop carts and market counters in a back and a front picture; whatever
// rides between them shows above the front's top edge. A counter front may
// carry a till (`till=x0,x1,height`, pixels, standing on the front's edge).
void drawShop(cairo_t* cr, const Entry& e) {
    const double W = e.width, H = e.height, line = std::max(3.0, H * 0.012);
    const std::string style = e.recipe.value("style", "cart");
    const bool front = e.recipe.value("part", "front") == "front";
    const double frontTop = H - e.recipe.number("front", H * 0.55);
    const Rgb c = colorArg(e, "color", style == "counter" ? "ffb02e" : "5ccf6a");
    if (style == "open") return openCart(cr, e, front, c);
    if (style == "counter") {
        if (front) {
            roundedRect(cr, W * 0.04, frontTop, W * 0.92, H - frontTop - line, W * 0.04);
            paint(cr, c, line);
            for (int i = 0; i < 6; ++i) {
                roundedRect(cr, W * (0.08 + 0.15 * i), frontTop + H * 0.04, W * 0.1, H * 0.18, 8);
                paint(cr, lighter(c, 0.5), line * 0.6);
            }
            if (const auto t = e.recipe.numbers("till"); t.size() == 3) till(cr, t[0], t[1], frontTop - t[2], frontTop, line);
        } else {
            roundedRect(cr, W * 0.06, H * 0.2, W * 0.88, H * 0.78, W * 0.04);
            paint(cr, darker(c, 0.15), line);
            for (int i = 0; i < 7; ++i) {  // striped awning
                roundedRect(cr, W * (0.04 + i * 0.132), H * 0.04, W * 0.132, H * 0.16, 6);
                paint(cr, i % 2 ? Rgb{1, 1, 1} : hex("ff5a5a"), line * 0.6);
            }
        }
        return;
    }
    if (style == "basket") {
        drawBasketCart(cr, e, front);
        return;
    }
    // A shopping cart seen from the side; wheels belong to the back picture.
    if (front) {
        roundedRect(cr, W * 0.1, frontTop, W * 0.8, H * 0.72 - frontTop, W * 0.05);
        paint(cr, c, line);
        for (int i = 1; i < 6; ++i) {
            cairo_move_to(cr, W * (0.1 + 0.8 * i / 6.0), frontTop + line);
            cairo_line_to(cr, W * (0.1 + 0.8 * i / 6.0), H * 0.72 - line);
        }
        strokeLine(cr, lighter(c, 0.45), line);
    } else {
        roundedRect(cr, W * 0.08, H * 0.22, W * 0.84, H * 0.52, W * 0.05);
        paint(cr, darker(c, 0.25), line);
        cairo_move_to(cr, W * 0.08, H * 0.3);
        cairo_line_to(cr, W * 0.0 + line, H * 0.08);
        strokeLine(cr, hex("5a5a70"), H * 0.03);
        for (double x : {0.22, 0.78}) {
            ellipse(cr, W * x, H * 0.86, H * 0.09, H * 0.09);
            paint(cr, hex("3a3a48"), line);
        }
    }
}

// A helicopter in pieces that meet where the activity places them: the
// cabin with a pane for each rider, the tail boom that runs in under
// the roof, the roof with the mast up to the rotor, and six rotor frames.
// Numbers are pixels: `sill` and `top` (of the riders' panes) above the
// picture's bottom, `windows` (the panes' centres) and `mast` from its left,
// `pane` the width of each pane. Every piece is drawn whole inside its
// canvas: where two meet, one is drawn over the other.
void drawHelicopter(cairo_t* cr, const Entry& e) {
    const double W = e.width, H = e.height, line = std::max(3.0, std::min(W, H) * 0.02);
    const std::string part = e.recipe.value("part", "body");
    const Rgb c = colorArg(e, "color", "ffcf2e");
    if (part == "body") {
        const auto panes = e.recipe.numbers("windows");  // one pane a rider, centres from the left
        const double pane = e.recipe.number("pane", W * 0.2);
        const double sill = H - e.recipe.number("sill", H * 0.3);
        const double top = H - e.recipe.number("top", H * 0.55);
        for (double x : {0.3, 0.7}) {  // struts down to the skid
            cairo_move_to(cr, W * x, H * 0.8);
            cairo_line_to(cr, W * x, H * 0.95);
        }
        strokeLine(cr, hex("5a5a70"), H * 0.03);
        cairo_move_to(cr, W * 0.1, H * 0.95);
        cairo_line_to(cr, W * 0.92, H * 0.95);
        strokeLine(cr, hex("5a5a70"), H * 0.04);
        // The cabin, rounder at the nose on the right.
        smoothClosed(cr, {{W * 0.05, H * 0.3}, {W * 0.2, H * 0.055}, {W * 0.62, H * 0.045}, {W * 0.9, H * 0.2},
                          {W * 0.965, H * 0.55}, {W * 0.88, H * 0.84}, {W * 0.5, H * 0.87}, {W * 0.1, H * 0.82},
                          {W * 0.035, H * 0.6}});
        paint(cr, c, line);
        ellipse(cr, W * 0.9, H * 0.42, W * 0.05, H * 0.14);  // the pilot's windscreen in the nose
        paint(cr, hex("bfe8ff"), line * 0.6);
        for (double x : panes) {
            roundedRect(cr, x - pane / 2, top, pane, sill - top, pane * 0.4);
            paint(cr, hex("bfe8ff"), line * 0.6);
            cairo_move_to(cr, x - pane * 0.25, top + (sill - top) * 0.35);  // a glint on the glass
            cairo_line_to(cr, x - pane * 0.05, top + line * 1.5);
            strokeLine(cr, Rgb{1, 1, 1}, line * 0.8, 0.7);
        }
        roundedRect(cr, W * 0.08, sill + line * 2.5, W * 0.84, (H * 0.84 - sill) * 0.4, line);  // a stripe
        paintFlat(cr, hex("ff5a5a"));
    } else if (part == "tail") {
        // The boom runs from under the roof (lower right) back to the fin; the
        // fin and its rotor keep a fifth of the canvas clear on the left, so
        // the medium helicopter's tail stays on a 4:3 screen.
        cairo_move_to(cr, W * 0.929, H * 0.9);
        cairo_line_to(cr, W * 0.429, H * 0.424);
        strokeLine(cr, darker(c, 0.1), H * 0.133);
        smoothClosed(cr, {{W * 0.321, H * 0.548}, {W * 0.339, H * 0.167}, {W * 0.5, H * 0.357}, {W * 0.5, H * 0.548}});
        paint(cr, c, line);  // the fin
        star(cr, W * 0.375, H * 0.31, H * 0.214, H * 0.071, 4, 45);  // the tail rotor
        paint(cr, hex("ff5a5a"), line);
    } else if (part == "canopy") {
        const double mast = e.recipe.number("mast", W * 0.5);
        const double top = line + 2;  // under the rotor's hub
        roundedRect(cr, mast - W * 0.05, top, W * 0.1, H * 0.55 - top, 4);  // the mast under the rotor
        paint(cr, hex("5a5a70"), line);
        // The roof, a dome whose flat foot stands inside the cabin's top.
        const double foot = H - line - 1;
        cairo_save(cr);
        cairo_translate(cr, W * 0.5, foot);
        cairo_scale(cr, W * 0.47, foot - H * 0.25);
        cairo_arc(cr, 0, 0, 1, kPi, 2 * kPi);
        cairo_restore(cr);
        cairo_close_path(cr);
        paint(cr, c, line);
        ellipse(cr, W * 0.5, H * 0.55, W * 0.08, H * 0.08);  // the engine's air intake
        paint(cr, darker(c, 0.3), line);
    } else {  // rotor, six frames of one turn
        const double frame = e.recipe.number("frame", 1);
        const double a = (frame - 1) * kPi / 6;
        // Seen from the side, each blade shortens as it turns towards the viewer.
        const double right = W * 0.48 * (0.3 + 0.7 * std::fabs(std::cos(a)));
        const double left = W * 0.48 * (0.3 + 0.7 * std::fabs(std::sin(a + kPi / 2 + 0.4)));
        roundedRect(cr, W / 2, H * 0.38, right, H * 0.24, H * 0.12);
        roundedRect(cr, W / 2 - left, H * 0.38, left, H * 0.24, H * 0.12);
        paint(cr, hex("6a6a80"), line);
        ellipse(cr, W / 2, H / 2, H * 0.3, H * 0.3);
        paint(cr, hex("ff5a5a"), line);
    }
}

}  // namespace pack
