// Small pictures shared by many screens: buttons, dots, the hint hand,
// shadows, clouds, shapes, bubbles, digits, wheels, particles.
#include <algorithm>
#include <array>
#include <cmath>

#include "assets/generator/Drawers.h"
#include "assets/generator/Paint.h"

namespace pack {

namespace {
// Measuring by the shorter side keeps round parts round and inside a canvas that is not square.
double minSide(const Entry& e) { return std::min(e.width, e.height); }

// The bear-head biscuit shape: a face with two round ears.
void bearShape(cairo_t* cr, double cx, double cy, double s) {
    ellipse(cr, cx, cy + s * 0.06, s * 0.4, s * 0.36);
    ellipse(cr, cx - s * 0.3, cy - s * 0.26, s * 0.15, s * 0.15);
    ellipse(cr, cx + s * 0.3, cy - s * 0.26, s * 0.15, s * 0.15);
}

// Only adds to the current path, so the caller chooses between filling, stroking and dashing it. A
// kind not listed, round included, gives the circle.
void shapePath(cairo_t* cr, const std::string& kind, double cx, double cy, double s) {
    if (kind == "star") star(cr, cx, cy + s * 0.04, s * 0.48, s * 0.22, 5);
    else if (kind == "heart") heart(cr, cx, cy, s * 1.05);
    else if (kind == "bear") bearShape(cr, cx, cy, s);
    else if (kind == "triangle") polygon(cr, {{cx, cy - s * 0.45}, {cx + s * 0.48, cy + s * 0.4}, {cx - s * 0.48, cy + s * 0.4}});
    else if (kind == "square") roundedRect(cr, cx - s * 0.42, cy - s * 0.42, s * 0.84, s * 0.84, s * 0.1);
    else ellipse(cr, cx, cy, s * 0.44, s * 0.44);
}

}  // namespace

// Lays a shadow, a coloured disc and then a white symbol over each other. A kind other than level,
// done and play is drawn as the music note.
void drawButton(cairo_t* cr, const Entry& e) {
    const std::string kind = e.recipe.value("kind", "level");
    const double W = e.width, H = e.height, s = minSide(e), cx = W / 2, cy = H / 2;
    const Rgb base = colorArg(e, "color", kind == "done" || kind == "play" ? "43c35e" : "ff8a2a");
    // The shadow's radius of 0.45 s plus its shift of 0.03 s reaches 0.48 s below the centre: on a
    // 200 pixel button that is 96 of the 100 available.
    ellipse(cr, cx, cy + s * 0.03, s * 0.45, s * 0.45);
    paintFlat(cr, darker(base, 0.5), 0.5);
    ellipse(cr, cx, cy, s * 0.44, s * 0.44);
    paint(cr, base, s * 0.025);
    const Rgb white{1, 1, 1};
    if (kind == "level") {  // four little tiles: "choose another game"
        for (int i = 0; i < 4; ++i) {
            // i % 2 is the column and i / 2 the row. Tiles of 0.19 s on a step of 0.23 s leave
            // gaps of 0.04 s and span from -0.21 s to 0.21 s, so the block is centred.
            roundedRect(cr, cx - s * 0.21 + (i % 2) * s * 0.23, cy - s * 0.21 + (i / 2) * s * 0.23, s * 0.19, s * 0.19, s * 0.05);
            paint(cr, white, s * 0.012);
        }
    } else if (kind == "done") {
        cairo_move_to(cr, cx - s * 0.2, cy + s * 0.02);
        cairo_line_to(cr, cx - s * 0.05, cy + s * 0.17);
        cairo_line_to(cr, cx + s * 0.22, cy - s * 0.15);
        strokeLine(cr, white, s * 0.1);
    } else if (kind == "play") {
        polygon(cr, {{cx - s * 0.12, cy - s * 0.22}, {cx + s * 0.24, cy}, {cx - s * 0.12, cy + s * 0.22}});
        paint(cr, white, s * 0.02);
    } else {  // music on / off
        ellipse(cr, cx - s * 0.1, cy + s * 0.16, s * 0.1, s * 0.08);
        paint(cr, white, 0);
        cairo_move_to(cr, cx - s * 0.01, cy + s * 0.16);
        cairo_line_to(cr, cx - s * 0.01, cy - s * 0.2);
        cairo_line_to(cr, cx + s * 0.16, cy - s * 0.12);
        strokeLine(cr, white, s * 0.06);
        // The bar comes last so that it crosses over the note.
        if (kind == "music-off") {
            cairo_move_to(cr, cx - s * 0.28, cy - s * 0.28);
            cairo_line_to(cr, cx + s * 0.28, cy + s * 0.28);
            strokeLine(cr, hex("e23c3c"), s * 0.08);
        }
    }
}

void drawDot(cairo_t* cr, const Entry& e) {
    const double s = minSide(e);
    star(cr, e.width / 2.0, e.height / 2.0 + s * 0.04, s * 0.46, s * 0.22, 5);
    // Both states share the star's size and outline width, so a full one can take the place of an
    // empty one without a jump. Only the exact value 1 counts as full.
    if (e.recipe.value("full", "0") == "1") paint(cr, hex("ffcf2e"), s * 0.04);
    else paint(cr, hex("e9e4f2"), s * 0.04);
}

// A pointing hand whose finger tip is the picture's upper left corner, which
// is where the hints place it: the hand reaches in from the lower right, so
// it never covers what it points at.
void drawHand(cairo_t* cr, const Entry& e) {
    const double W = e.width;
    const Rgb skin = hex("ffe1c6");
    // The drawing's own units: the finger's round tip is centred at (20, 12).
    const double unit = W / 150, tipRadius = 12 * unit + W * 0.03;   // with its outline
    constexpr double kLeft = 3, kTop = 15;  // from the corner to the tip's edge
    cairo_save(cr);
    cairo_translate(cr, kLeft + tipRadius, kTop + tipRadius);
    cairo_rotate(cr, -0.5);  // the finger points up and to the left
    cairo_scale(cr, unit, unit);
    cairo_translate(cr, -20, -12);
    roundedRect(cr, 30, 50, 62, 62, 22);                        // palm
    roundedRect(cr, 8, 0, 24, 70, 12);                          // index finger
    cairo_new_sub_path(cr);
    for (int i = 0; i < 3; ++i) roundedRect(cr, 34 + i * 19, 38 + i * 2, 19, 36, 9);  // curled fingers
    roundedRect(cr, 64, 70, 34, 20, 10);                        // thumb
    cairo_restore(cr);
    paint(cr, skin, W * 0.03);
}

void drawShadow(cairo_t* cr, const Entry& e) {
    // Made for a circle of half the picture's width; the scaling below squashes it to the
    // picture's height.
    cairo_pattern_t* p = cairo_pattern_create_radial(e.width / 2.0, e.height / 2.0, 0, e.width / 2.0, e.height / 2.0, e.width / 2.0);
    const double a = e.recipe.number("alpha", 0.45);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.1, 0.08, 0.2, a);
    // With the default alpha of 0.45 the shadow still has 0.36 at 70% of the radius and then fades
    // to nothing at the rim, so the edge is soft and the middle even.
    cairo_pattern_add_color_stop_rgba(p, 0.7, 0.1, 0.08, 0.2, a * 0.8);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.1, 0.08, 0.2, 0);
    cairo_save(cr);
    cairo_translate(cr, e.width / 2.0, e.height / 2.0);
    // Scales about the centre: a 300 by 100 picture gets a factor of 1/3, and the radius of 150
    // becomes 50 in height. This must come before the source is set, because a pattern is fixed to
    // the coordinates in force at that moment.
    cairo_scale(cr, 1, static_cast<double>(e.height) / e.width);
    cairo_translate(cr, -e.width / 2.0, -e.height / 2.0);
    cairo_set_source(cr, p);
    cairo_arc(cr, e.width / 2.0, e.height / 2.0, e.width / 2.0, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_pattern_destroy(p);
}

void drawCloud(cairo_t* cr, const Entry& e) {
    const double W = e.width, H = e.height;
    // Puffs across the width, their radii in heights, every one inside the picture.
    static constexpr std::array<std::array<double, 3>, 5> kPuffs{{
        {0.25, 0.6, 0.3}, {0.45, 0.46, 0.36}, {0.68, 0.5, 0.32}, {0.82, 0.62, 0.24}, {0.5, 0.64, 0.3}}};
    for (const auto& p : kPuffs) ellipse(cr, W * p[0], H * p[1], H * p[2], H * p[2]);
    paint(cr, {1, 1, 1}, W * 0.012);
}

// Draws nothing on purpose: makePicture then saves the canvas as it was created, fully
// transparent.
void drawBlank(cairo_t*, const Entry&) {}

// Biscuit shapes in their stages: dashed outline, cut dough, cutter, baked, iced.
void drawShape(cairo_t* cr, const Entry& e) {
    const std::string kind = e.recipe.value("kind", "round");
    const std::string style = e.recipe.value("style", "flat");
    // The 0.92 leaves a margin for outlines and strokes, which lie partly outside the shape.
    const double s = minSide(e) * 0.92, cx = e.width / 2.0, cy = e.height / 2.0;
    // Laid once for whichever style follows; the branches below use this path up.
    shapePath(cr, kind, cx, cy, s);
    if (style == "outline") {
        strokeDashed(cr, hex("8a5a2a"), s * 0.035, s * 0.06, s * 0.05);
    } else if (style == "cutter") {
        // Two strokes along the same path make the cutter's wall. The preserving stroke keeps the
        // path for the second, narrower one, which leaves a dark rim of (0.09 - 0.06) / 2 = 0.015
        // s on both sides. Nothing is filled, so the middle stays open.
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_width(cr, s * 0.09);
        setColor(cr, darker(colorArg(e, "color", "3fa9f5"), 0.3));
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, s * 0.06);
        setColor(cr, colorArg(e, "color", "3fa9f5"));
        cairo_stroke(cr);
    } else if (style == "iced") {
        paint(cr, hex("e8a95a"), s * 0.03);
        // The path has to be laid again because paint clears it. At 0.84 of the size the icing
        // leaves a border of biscuit showing.
        shapePath(cr, kind, cx, cy, s * 0.84);
        paint(cr, colorArg(e, "color", "ff4f6a"), 0);
        for (int i = 0; i < 9; ++i) {  // sprinkles
            // A spiral: each sprinkle turns 2.4 radians on from the last while the radius grows
            // from 0.08 s to 0.28 s, which scatters the nine without a visible row.
            const double a = i * 2.4, r = s * (0.08 + 0.025 * i);
            cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
            // Each sprinkle is 0.05 s long and tilted one radian from its own ray, so they do not
            // all point away from the centre.
            cairo_rel_line_to(cr, s * 0.05 * std::cos(a + 1), s * 0.05 * std::sin(a + 1));
            strokeLine(cr, i % 2 ? Rgb{1, 1, 1} : hex("ffe45c"), s * 0.025);
        }
    } else {
        // Flat, baked and unknown styles share this plain fill; baked then adds its dots.
        paint(cr, colorArg(e, "color", "f3d29a"), s * 0.03);
        if (style == "baked") {
            for (int i = 0; i < 5; ++i) {
                // Steps of 1.3 radians bring five dots almost once round, since 5 * 1.3 = 6.5 and
                // a full turn is about 6.28.
                ellipse(cr, cx + s * 0.18 * std::cos(i * 1.3), cy + s * 0.14 * std::sin(i * 1.3), s * 0.025, s * 0.025);
                paintFlat(cr, hex("b9783a"));
            }
        }
    }
}

void drawBubble(cairo_t* cr, const Entry& e) {
    const double W = e.width, H = e.height;
    const std::string tail = e.recipe.value("tail", "right");
    const double tx = tail == "down" ? W * 0.5 : W * 0.86;
    // A body deep enough below its middle for a thought fruit 40 across, and
    // every puff of its rim inside the picture.
    ellipse(cr, W * 0.46, H * 0.4, W * 0.42, H * 0.36);
    for (int i = 0; i < 7; ++i) {
        const double a = i * 2 * kPi / 7;
        ellipse(cr, W * 0.46 + W * 0.33 * std::cos(a), H * 0.4 + H * 0.24 * std::sin(a), W * 0.1, W * 0.1);
    }
    paint(cr, {1, 1, 1}, W * 0.015);
    ellipse(cr, tx - W * 0.06, H * 0.82, W * 0.06, W * 0.06);
    paint(cr, {1, 1, 1}, W * 0.012);
    ellipse(cr, tx, H * 0.93, W * 0.035, W * 0.035);
    paint(cr, {1, 1, 1}, W * 0.01);
    if (e.recipe.value("mark", "") == "?") label(cr, "?", W * 0.46, H * 0.4, H * 0.4, hex("ff8a2a"), darker(hex("ff8a2a")));
}

void drawNumber(cairo_t* cr, const Entry& e) {
    // The number is passed on as text, so more than one digit works, but the size follows the
    // height alone and a long number needs a wide canvas.
    label(cr, e.recipe.value("n", "1"), e.width / 2.0, e.height / 2.0, e.height * 0.8, colorArg(e, "color", "ff5a5a"),
          {1, 1, 1});
}

void drawWheel(cairo_t* cr, const Entry& e) {
    const double s = minSide(e), cx = e.width / 2.0, cy = e.height / 2.0;
    ellipse(cr, cx, cy, s * 0.46, s * 0.46);
    paint(cr, hex("3a3a48"), s * 0.02);
    ellipse(cr, cx, cy, s * 0.28, s * 0.28);
    paint(cr, colorArg(e, "color", "d9dde8"), s * 0.02);
    for (int i = 0; i < 5; ++i) {  // spokes show the wheel turning
        const double a = i * 2 * kPi / 5;
        // Starting each spoke at the hub with its own move keeps the five separate within one
        // path, so a single stroke draws them all. They end at 0.26 s, inside the 0.28 s disc.
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + s * 0.26 * std::cos(a), cy + s * 0.26 * std::sin(a));
    }
    strokeLine(cr, hex("8a8fa0"), s * 0.05);
    // The hub goes on last to cover the place where the spokes meet.
    ellipse(cr, cx, cy, s * 0.08, s * 0.08);
    paint(cr, hex("ffcf2e"), s * 0.015);
}

void drawTitle(cairo_t* cr, const Entry& e) {
    const std::string text = e.recipe.value("text", "Pipfruit");
    static constexpr std::array<unsigned, 6> kColors{0xff5a5a, 0xffa62e, 0xffd23f, 0x5ccf6a, 0x3fa9f5, 0xa66cff};
    const double W = e.width, H = e.height;
    roundedRect(cr, W * 0.04, H * 0.12, W * 0.92, H * 0.76, H * 0.38);
    paint(cr, hex("fff6dc"), H * 0.03);
    // Every byte gets a slot of the same width, whatever the letter, so the text has to be plain
    // ASCII. With the default of eight letters and W = 800 a slot is 84 wide; the first centre
    // lies at 106 and the last at 694, equally far from both edges.
    const double step = W * 0.84 / static_cast<double>(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The colours start over after six letters, so the seventh takes the first colour again.
        const unsigned c = kColors[i % kColors.size()];
        const Rgb col{((c >> 16) & 255) / 255.0, ((c >> 8) & 255) / 255.0, (c & 255) / 255.0};
        // Letters at even places sit 4% of the height below the middle line and those at odd
        // places the same amount above it.
        const double wobble = (i % 2 ? -1 : 1) * H * 0.04;
        label(cr, std::string(1, text[i]), W * 0.08 + step * (i + 0.5), H * 0.5 + wobble, H * 0.52, col, darker(col, 0.5));
    }
}

// The game's icons, for the web page and the desktop: one of the game's
// fruit characters, smiling, on the sky. `shape=round`: a
// rounded square, as home screens show icons; `shape=full`: the sky to the
// edges and the fruit inside the middle 80 %, which any mask leaves whole.
void drawIcon(cairo_t* cr, const Entry& e) {
    const double S = minSide(e);
    const bool full = e.recipe.value("shape", "round") == "full";
    if (full) {
        cairo_rectangle(cr, 0, 0, e.width, e.height);
    } else {
        roundedRect(cr, 0, 0, e.width, e.height, S * 0.19);
    }
    paintFlat(cr, colorArg(e, "sky", "bfe6ff"));
    const double fruitSide = S * (full ? 0.56 : 0.74);
    Entry fruit = e;
    fruit.width = fruit.height = static_cast<int>(fruitSide);
    fruit.recipe = parseRecipe("fruit id=" + e.recipe.value("fruit", "2") + " part=smiling");
    cairo_save(cr);
    cairo_translate(cr, (e.width - fruitSide) / 2, (e.height - fruitSide) / 2);
    drawFruit(cr, fruit);
    cairo_restore(cr);
}

// Particle pictures: white or light, so the emitter's colours tint them.
void drawSpark(cairo_t* cr, const Entry& e) {
    const std::string kind = e.recipe.value("kind", "dot");
    const double W = e.width, H = e.height, s = minSide(e), cx = W / 2, cy = H / 2;
    if (kind == "star") {
        star(cr, cx, cy, s * 0.48, s * 0.2, 5);
        // No outline or highlight here, so an emitter's colour tints the whole shape evenly.
        paintFlat(cr, {1, 1, 1});
    } else if (kind == "leaf") {
        smoothClosed(cr, {{W * 0.06, cy}, {cx, H * 0.12}, {W * 0.94, cy}, {cx, H * 0.88}});
        paintFlat(cr, {1, 1, 1});
        cairo_move_to(cr, W * 0.1, cy);
        cairo_line_to(cr, W * 0.9, cy);
        // The vein is light grey rather than a colour, so after tinting it is a darker shade of
        // the leaf's own colour.
        strokeLine(cr, {0.75, 0.75, 0.75}, s * 0.06);
    } else if (kind == "confetti") {
        roundedRect(cr, W * 0.1, H * 0.25, W * 0.8, H * 0.5, s * 0.12);
        paintFlat(cr, {1, 1, 1});
    } else if (kind == "drop") {
        // Two mirrored curves, down the right side and back up the left, meet in a point at the
        // top and in a round bottom.
        cairo_move_to(cr, cx, H * 0.05);
        cairo_curve_to(cr, W * 0.95, H * 0.6, W * 0.8, H * 0.95, cx, H * 0.95);
        cairo_curve_to(cr, W * 0.2, H * 0.95, W * 0.05, H * 0.6, cx, H * 0.05);
        paintFlat(cr, {1, 1, 1});
    } else {  // a soft round dot, also used for smoke
        cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, s / 2);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 1);
        // Smoke has already dropped to 0.7 at a fifth of the radius, while the plain dot holds 0.9
        // out to half of it, so smoke looks softer and the dot more solid.
        cairo_pattern_add_color_stop_rgba(p, kind == "smoke" ? 0.2 : 0.5, 1, 1, 1, kind == "smoke" ? 0.7 : 0.9);
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
        cairo_set_source(cr, p);
        // Fills the whole canvas, yet the corners stay clear: beyond its last stop a radial
        // pattern goes on with that stop's colour, which has alpha 0.
        cairo_paint(cr);
        cairo_pattern_destroy(p);
    }
}

void drawBush(cairo_t* cr, const Entry& e) {
    const double W = e.width, H = e.height;
    const Rgb leaf = colorArg(e, "color", "5cc95a");
    // Five lobes in a row, the outer ones clear of the canvas's sides so the bush is round there.
    for (int i = 0; i < 5; ++i) ellipse(cr, W * (0.26 + 0.12 * i), H * (0.58 - 0.12 * std::sin(i * 0.8)), W * 0.2, H * 0.26);
    ellipse(cr, W * 0.5, H * 0.7, W * 0.44, H * 0.24);
    paint(cr, leaf, W * 0.025);
    const Rgb flower = colorArg(e, "flower", "ff7ab8");
    for (int i = 0; i < 4; ++i) {
        const double fx = W * (0.25 + 0.17 * i), fy = H * (0.45 + 0.1 * (i % 2));
        star(cr, fx, fy, W * 0.07, W * 0.04, 5, 18);
        paint(cr, flower, W * 0.01);
        ellipse(cr, fx, fy, W * 0.025, W * 0.025);
        paintFlat(cr, hex("ffe45c"));
    }
}

// Boxes and crates with a back and a front picture; the front covers the
// lower part of whatever sits between them.
void drawCrate(cairo_t* cr, const Entry& e) {
    // The minimum of 2 pixels keeps the outline visible on small pictures.
    const double W = e.width, H = e.height, line = std::max(2.0, minSide(e) * 0.025);
    const Rgb c = colorArg(e, "color", "f5b04a");
    const std::string part = e.recipe.value("part", "whole");
    // How far down the front picture begins, as a fraction of the height; only the front part uses
    // it.
    const double frontTop = H * e.recipe.number("front", 0.45);
    // A bag is finished inside this branch, so part, top, front and mark have no effect on it.
    if (e.recipe.value("style", "box") == "bag") {
        // A see-through shopping bag: what is inside shows through its body
        // (`body=x0,y0,x1,y1`, pixels from the lower-left corner, sized to
        // what it holds); the handles loop from its top up to the picture's
        // top edge, or are pulled up into a bow once the bag is closed.
        const bool closed = e.recipe.value("closed", "0") == "1";
        const auto body = e.recipe.numbers("body");
        const bool given = body.size() == 4;
        const double left = given ? body[0] : W * 0.1, right = given ? body[2] : W * 0.9;
        // The body's y values count upwards, so its upper edge comes from the fourth number: with
        // H = 400 and body=40,12,360,280 the top is at 120 and the bottom at 388. Without exactly
        // four numbers the fractions of the canvas apply.
        const double top = H - (given ? body[3] : H * 0.7), bottom = H - (given ? body[1] : H * 0.03);
        const double corner = (right - left) * 0.12;
        // Fill and outline are drawn solid into a group and laid down once at 45%. Painting them
        // see-through one by one would show darker or lighter bands wherever they overlap.
        cairo_push_group(cr);
        roundedRect(cr, left, top, right - left, bottom - top, corner);
        paint(cr, c, line);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, 0.45);
        const Rgb edge = darker(c, 0.45);
        // Traces the edge again, more strongly, because at 45% the outline alone would be hard to
        // see.
        roundedRect(cr, left, top, right - left, bottom - top, corner);
        strokeLine(cr, edge, line * 1.5, 0.8);
        // The rise is the room above the bag, less two line widths that keep the stroke off the
        // picture's edge.
        const double loop = (right - left) * 0.14, rise = top - line * 2;
        for (int side : {-1, 1}) {
            const double x = W / 2 + side * (right - left) * 0.22;
            cairo_move_to(cr, x - loop, top);
            if (closed) {  // pulled up to the bow
                // Both handles end in the middle at 6 line widths from the top, which is where the
                // bow is centred below; move the two together.
                cairo_curve_to(cr, x - loop, top - rise * 0.6, W / 2, top - rise * 0.7, W / 2, line * 6);
            } else {
                // A curve whose two control points are equally high reaches three quarters of
                // their height, so 1.3 * 0.75 = 0.975: the loop nearly fills the rise without
                // passing the picture's edge.
                cairo_curve_to(cr, x - loop, top - rise * 1.3, x + loop, top - rise * 1.3, x + loop, top);
            }
            strokeLine(cr, edge, line * 2.5, 0.85);
        }
        if (closed) {
            for (int side : {-1, 1}) ellipse(cr, W / 2 + side * W * 0.07, line * 6, W * 0.07, line * 3.5);
            paint(cr, hex("ff6f91"), line);
            // The knot comes after the two loops and covers the point where they touch.
            ellipse(cr, W / 2, line * 6, W * 0.035, line * 3);
            paint(cr, hex("ff4f7a"), line);
        }
        return;
    }
    if (part == "back") {
        // `top` leaves the upper part of the picture clear, for a box lower
        // than its picture (a fruit standing in it shows above its back).
        const double backTop = std::max(line, H * e.recipe.number("top", 0));
        roundedRect(cr, line, backTop, W - 2 * line, H - backTop - line, W * 0.06);
        // The back is darker than the front, so the inside of the box looks shaded once both are
        // in place.
        paint(cr, darker(c, 0.2), line);
        return;
    }
    // A part other than back and front gives the whole box, starting one line width below the top
    // edge.
    const double top = part == "front" ? frontTop : line;
    roundedRect(cr, line, top, W - 2 * line, H - top - line, W * 0.06);
    paint(cr, c, line);
    for (int i = 1; i < 3; ++i) {  // planks
        // Divides the height from the drawn top to the picture's foot in three, so the front part
        // gets two plank lines as well, only closer together.
        const double y = top + (H - top) * i / 3.0;
        cairo_move_to(cr, W * 0.08, y);
        cairo_line_to(cr, W * 0.92, y);
        strokeLine(cr, darker(c, 0.25), line * 0.8, 0.7);
    }
    const std::string mark = e.recipe.value("mark", "");
    // Centred on the face that is drawn, not on the picture, and sized to half its height.
    if (!mark.empty()) label(cr, mark, W / 2, (top + H) / 2, (H - top) * 0.5, {1, 1, 1}, darker(c, 0.4));
}

void drawPanel(cairo_t* cr, const Entry& e) {
    const double W = e.width, H = e.height, line = std::max(3.0, minSide(e) * 0.03);
    const Rgb c = colorArg(e, "color", "7ec8ff");
    if (e.recipe.value("kind", "plain") == "dispenser") {
        // A bag dispenser hanging from the top edge: a roll of bags behind a
        // window, and the slot in its bottom the next bag hangs from, as wide
        // as the bag's two handles whatever the dispenser's width.
        roundedRect(cr, line, line, W - 2 * line, H * 0.82, std::min(W, H) * 0.2);
        paint(cr, c, line);
        roundedRect(cr, W * 0.2, H * 0.16, W * 0.6, H * 0.4, H * 0.12);
        paint(cr, hex("e6f4ff"), line);
        for (int i = 0; i < 5; ++i) {  // the rolled-up bags
            cairo_move_to(cr, W * (0.26 + 0.12 * i), H * 0.2);
            cairo_line_to(cr, W * (0.26 + 0.12 * i), H * 0.52);
        }
        strokeLine(cr, hex("9fc4e0"), line);
        const double slot = H * 0.8;
        roundedRect(cr, (W - slot) / 2, H * 0.72, slot, H * 0.12, H * 0.06);
        paint(cr, darker(c, 0.5), line * 0.6);
        return;
    }
    roundedRect(cr, line, line, W - 2 * line, H - 2 * line, std::min(W, H) * 0.16);
    paint(cr, c, line);
    roundedRect(cr, line * 4, line * 4, W - 8 * line, H - 8 * line, std::min(W, H) * 0.12);
    paintFlat(cr, {1, 1, 1}, 0.35);
}

void drawArrow(cairo_t* cr, const Entry& e) {
    const double W = e.width, H = e.height;
    const bool up = e.recipe.value("dir", "up") == "up";
    // Swapping tip and back mirrors the arrow, and the same seven points serve both ways. The
    // barbs lie at (tip + back) / 2, which is half the height in either case. A dir other than up
    // points down.
    const double tip = up ? H * 0.1 : H * 0.9, back = up ? H * 0.9 : H * 0.1;
    polygon(cr, {{W * 0.5, tip}, {W * 0.92, (tip + back) / 2}, {W * 0.68, (tip + back) / 2}, {W * 0.68, back},
                 {W * 0.32, back}, {W * 0.32, (tip + back) / 2}, {W * 0.08, (tip + back) / 2}});
    paint(cr, colorArg(e, "color", "ffb02e"), minSide(e) * 0.05);
}

void drawLight(cairo_t* cr, const Entry& e) {
    const double W = e.width, H = e.height;
    if (e.recipe.value("kind", "cone") == "cone") {  // hangs from the top edge
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, H);
        // The light is strong at the lamp, alpha 0.75, and has thinned to 0.1 at the foot of the
        // cone.
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.98, 0.75, 0.75);
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.98, 0.75, 0.1);
        polygon(cr, {{W * 0.42, 0}, {W * 0.58, 0}, {W, H}, {0, H}});
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        // The lamp is drawn after the beam and covers its cut-off narrow end.
        roundedRect(cr, W * 0.38, 0, W * 0.24, H * 0.06, 8);
        paint(cr, hex("5a5a70"), 3);
    } else if (e.recipe.value("kind", "cone") == "glint") {
        // Thin slanted streaks, as light catches glass: faint enough that
        // what lies under them keeps its colours.
        for (int i = 0; i < 9; ++i) {
            // The extra 0, 9 or 18 pixels make the spacing uneven: at W = 900 the first four
            // streaks start at 54, 162, 270 and 351, so the gaps are 108, 108 and 81.
            const double x = W * (0.06 + 0.11 * i) + (i % 3) * 9;
            // Full strength in the middle and a little over half near the sides, so the alpha
            // below runs from about 0.3 down to about 0.17.
            const double fade = 1 - std::fabs(x / W - 0.5);
            // Streaks are 10 or 18 pixels wide by turns and lean 16 pixels to the right from foot
            // to top.
            polygon(cr, {{x, H}, {x + 10 + i % 2 * 8, H}, {x + 26 + i % 2 * 8, 0}, {x + 16, 0}});
            paintFlat(cr, {1, 1, 1}, 0.3 * fade);
        }
    } else {
        // Other kinds give a round glow, centred at 70% of the height and gone at half the width
        // from there.
        cairo_pattern_t* p = cairo_pattern_create_radial(W / 2, H * 0.7, 0, W / 2, H * 0.7, W * 0.5);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.95, 0.7, 0.35);
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.95, 0.7, 0);
        cairo_set_source(cr, p);
        cairo_paint(cr);
        cairo_pattern_destroy(p);
    }
}

// Dress-up accessories, drawn inside `box=x,y,w,h` (the whole canvas when
// none is given). A worn picture is centred on its place on the body and
// puts the accessory where that place's tap zone lies; the panel picture
// shows the same accessory larger.
void drawAccessory(cairo_t* cr, const Entry& e) {
    const std::string kind = e.recipe.value("kind", "tophat");
    const Rgb c = colorArg(e, "color", "ff5a5a");
    auto box = e.recipe.numbers("box");
    if (box.size() != 4) box = {0, 0, static_cast<double>(e.width), static_cast<double>(e.height)};
    cairo_save(cr);
    cairo_translate(cr, box[0], box[1]);
    const double W = box[2], H = box[3], s = std::min(W, H), line = std::max(2.0, s * 0.05);
    const Rgb gold = hex("ffd23f");
    if (kind == "tophat") {  // the brim rests on the head at the box's foot
        roundedRect(cr, W * 0.22, H * 0.04, W * 0.56, H * 0.8, W * 0.06);
        ellipse(cr, W / 2, H * 0.84, W * 0.48, H * 0.13);
        paint(cr, c, line);
        cairo_rectangle(cr, W * 0.22, H * 0.58, W * 0.56, H * 0.12);
        paintFlat(cr, gold);
    } else if (kind == "crown") {
        polygon(cr, {{W * 0.12, H * 0.96}, {W * 0.1, H * 0.3}, {W * 0.3, H * 0.58}, {W * 0.5, H * 0.08},
                     {W * 0.7, H * 0.58}, {W * 0.9, H * 0.3}, {W * 0.88, H * 0.96}});
        paint(cr, gold, line);
        for (int i = -1; i <= 1; ++i) {
            ellipse(cr, W / 2 + i * W * 0.24, H * 0.8, s * 0.07, s * 0.07);
            paintFlat(cr, i == 0 ? c : hex("3fa9f5"));
        }
    } else if (kind == "cap") {
        ellipse(cr, W * 0.82, H * 0.88, W * 0.2, H * 0.1);  // the visor, to the side
        cairo_new_sub_path(cr);
        cairo_arc(cr, W * 0.46, H * 0.92, W * 0.38, kPi, 2 * kPi);
        cairo_close_path(cr);
        paint(cr, c, line);
        ellipse(cr, W * 0.46, H * 0.92 - W * 0.38, s * 0.07, s * 0.07);
        paintFlat(cr, {1, 1, 1});
    } else if (kind == "glasses") {  // the lenses lie over the eyes, 0.436 of the box apart
        const std::string shape = e.recipe.value("shape", "round");
        const double dx = W * 0.218, r = std::min(W * 0.17, H * 0.45);
        for (int side : {-1, 1}) {
            const double lx = W / 2 + side * dx, ly = H / 2;
            if (shape == "heart") heart(cr, lx, ly, r * 2.1);
            else if (shape == "star") star(cr, lx, ly + r * 0.15, r * 1.1, r * 0.53, 5);  // its top point inside the box
            else ellipse(cr, lx, ly, r * 1.1, r * 0.92);
        }
        if (shape == "shades" || shape == "mask") {  // dark lenses, or a band across the eyes
            if (shape == "mask") roundedRect(cr, W * 0.12, H * 0.12, W * 0.76, H * 0.76, H * 0.36);
            paint(cr, shape == "mask" ? c : hex("2a2a38"), line);
            for (int side : {-1, 1}) {
                ellipse(cr, W / 2 + side * dx, H / 2, r * 0.62, r * 0.52);
                if (shape == "mask") cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
                paintFlat(cr, {1, 1, 1}, shape == "mask" ? 1 : 0.35);
                cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
            }
        } else {  // rims only: the eyes show through and blink
            // A star's rim is rounded at its points: a mitred point would stick out of the box.
            if (shape == "star") cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_set_line_width(cr, line * 1.4);
            setColor(cr, c);
            cairo_stroke(cr);
        }
        cairo_move_to(cr, W / 2 - dx + r, H / 2);
        cairo_line_to(cr, W / 2 + dx - r, H / 2);
        strokeLine(cr, shape == "mask" ? darker(c) : c, line * 1.2);
    } else if (kind == "bowtie") {
        polygon(cr, {{W / 2, H / 2}, {W * 0.06, H * 0.08}, {W * 0.06, H * 0.92}});
        polygon(cr, {{W / 2, H / 2}, {W * 0.94, H * 0.08}, {W * 0.94, H * 0.92}});
        paint(cr, c, line);
        ellipse(cr, W / 2, H / 2, s * 0.18, s * 0.26);
        paint(cr, darker(c, 0.2), line);
    } else if (kind == "necklace") {  // beads hanging in a smile, a pendant at the bottom
        for (int i = 0; i <= 8; ++i) {
            const double a = kPi * (0.08 + 0.84 * i / 8.0);
            ellipse(cr, W / 2 - W * 0.42 * std::cos(a), H * 0.1 + H * 0.62 * std::sin(a), s * 0.11, s * 0.11);
        }
        paint(cr, c, line * 0.5);
        heart(cr, W / 2, H * 0.8, s * 0.36);
        paint(cr, gold, line * 0.5);
    } else if (kind == "scarf") {
        roundedRect(cr, W * 0.04, H * 0.08, W * 0.92, H * 0.44, H * 0.2);
        roundedRect(cr, W * 0.62, H * 0.3, W * 0.18, H * 0.66, W * 0.05);
        paint(cr, c, line);
        for (int i = 1; i <= 3; ++i) {  // stripes
            cairo_rectangle(cr, W * (0.04 + 0.23 * i), H * 0.1, W * 0.06, H * 0.4);
        }
        paintFlat(cr, {1, 1, 1}, 0.6);
    } else {  // shoes: a pair seen from the front-side, toes pointing out
        const double w = W * 0.36;
        for (int side : {-1, 1}) {
            const double cx = W / 2 + side * W * 0.254;
            const auto at = [&](double u, double v) { return std::pair{cx + side * u * w, v * H}; };
            smoothClosed(cr, {at(-0.42, 0.95), at(-0.46, 0.4), at(-0.2, 0.08), at(0.08, 0.12), at(0.28, 0.42),
                              at(0.5, 0.6), at(0.54, 0.95)});
            paint(cr, c, line);
            const auto [x0, y0] = at(-0.44, 0.84);
            const auto [x1, y1] = at(0.52, 0.84);
            cairo_move_to(cr, x0, y0);
            cairo_line_to(cr, x1, y1);
            strokeLine(cr, {1, 1, 1}, line * 1.2);
            for (double u : {0.0, 0.16}) {  // laces
                const auto [lx, ly] = at(u, 0.3 + u);
                cairo_move_to(cr, lx - w * 0.08, ly);
                cairo_line_to(cr, lx + w * 0.08, ly);
            }
            strokeLine(cr, {1, 1, 1}, line * 0.8);
        }
    }
    cairo_restore(cr);
}

void drawStone(cairo_t* cr, const Entry& e) {
    const double W = e.width, H = e.height;
    // Six uneven points joined by a smooth closed curve give an irregular stone; being fractions
    // of the canvas, they stretch with it.
    smoothClosed(cr, {{W * 0.08, H * 0.6}, {W * 0.25, H * 0.15}, {W * 0.7, H * 0.1}, {W * 0.94, H * 0.5},
                      {W * 0.8, H * 0.9}, {W * 0.3, H * 0.92}});
    paint(cr, colorArg(e, "color", "9aa3b5"), std::max(2.0, minSide(e) * 0.05));
    // The face is limited by the height as well as the width, so it still fits on a flat stone.
    face(cr, W / 2, H * 0.5, std::min(W * 0.3, H * 0.5), Mood::Rest, hex("9aa3b5"));
}

}  // namespace pack
