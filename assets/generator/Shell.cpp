// The choosers' tiles and sign boards: each shows its activity's picture and number.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "assets/generator/Drawers.h"
#include "assets/generator/Fruits.h"
#include "assets/generator/Paint.h"

namespace pack {

namespace {

// Entry n - 1 colours number n. drawTile and drawBoard both clamp n to 1..17 before indexing, so 0
// takes the first colour and 40 the last. The 17 in those clamps has to follow the length of this
// array.
constexpr std::array<unsigned, 17> kTileColors{0xff8fa3, 0xffb86b, 0xffe066, 0x9be36b, 0x6bd5e3, 0x7fa8ff,
                                               0xb48fff, 0xff8fd8, 0xff9f7a, 0xffd36b, 0x8fe3a8, 0x7ad0ff,
                                               0xc3a0ff, 0xffa8c5, 0x8fd3ff, 0xd0d0e0, 0xd0d0e0};

// Takes the centre of the picture, while drawFruitOn works from the origin of an s by s box, so
// the origin moves back by half the size: cx 100 with s 40 puts the box at 80 to 120. The face
// goes on after the body, and the save and restore keep the shift from reaching later shapes.
void fruitIcon(cairo_t* cr, int id, double cx, double cy, double s) {
    cairo_save(cr);
    cairo_translate(cr, cx - s / 2, cy - s / 2);
    drawFruitOn(cr, id, s, s, FruitPart::Body);
    drawFruitOn(cr, id, s, s, FruitPart::RestFace);
    cairo_restore(cr);
}

// A small picture of what each activity is about.
void activityIcon(cairo_t* cr, int n, double cx, double cy, double s) {
    // Outlines grow with the picture: at s 200 they are 6 wide.
    const double line = s * 0.03;
    switch (n) {
        case 1:  // matching: a box and the same fruit twice
            fruitIcon(cr, 2, cx - s * 0.3, cy, s * 0.45);
            fruitIcon(cr, 2, cx + s * 0.3, cy, s * 0.45);
            break;
        case 2:
            // i - 1 gives -1, 0 and 1, so the row is centred on cx.
            for (int i = 0; i < 3; ++i) fruitIcon(cr, 5, cx + (i - 1) * s * 0.3, cy + s * 0.1, s * 0.32);
            label(cr, "3", cx, cy - s * 0.3, s * 0.35, rgb(0xff5a5a), {1, 1, 1});
            break;
        case 3:
            roundedRect(cr, cx - s * 0.25, cy - s * 0.1, s * 0.5, s * 0.45, s * 0.08);
            paint(cr, rgb(0xe8f4ff), line);
            // Comes after the box so that its lower edge overlaps the box's top.
            fruitIcon(cr, 3, cx, cy - s * 0.2, s * 0.36);
            break;
        case 4:
            cairo_move_to(cr, cx - s * 0.4, cy - s * 0.05);
            cairo_line_to(cr, cx + s * 0.4, cy - s * 0.05);
            // The second move starts a new subpath, so one stroke draws both the beam and its
            // post. Fruit and stone both end at 0.07 s above cy, right at the beam's upper edge;
            // move them together with the beam.
            cairo_move_to(cr, cx, cy - s * 0.05);
            cairo_line_to(cr, cx, cy + s * 0.4);
            strokeLine(cr, rgb(0x8a5a2a), s * 0.05);
            fruitIcon(cr, 7, cx + s * 0.3, cy - s * 0.22, s * 0.3);
            ellipse(cr, cx - s * 0.3, cy - s * 0.16, s * 0.12, s * 0.09);
            paint(cr, rgb(0x9aa3b5), line);
            break;
        case 5:
            // Each centre rises as the size grows, which keeps the three on a common ground line:
            // 0.12 + 0.11, 0.05 + 0.17 and -0.02 + 0.24 all come to about 0.22 s below cy.
            fruitIcon(cr, 16, cx - s * 0.32, cy + s * 0.12, s * 0.22);
            fruitIcon(cr, 16, cx - s * 0.04, cy + s * 0.05, s * 0.34);
            fruitIcon(cr, 16, cx + s * 0.3, cy - s * 0.02, s * 0.48);
            break;
        case 6:
            fruitIcon(cr, 7, cx, cy, s * 0.6);
            cairo_move_to(cr, cx - s * 0.35, cy + s * 0.05);
            cairo_line_to(cr, cx + s * 0.35, cy + s * 0.05);
            strokeLine(cr, {1, 1, 1}, s * 0.04);
            break;
        case 7: {
            cairo_save(cr);
            // fruitIcon draws only the body and face, so the silhouette needs its own shift to the
            // corner of its box. It goes first, and the coloured fruit then overlaps it.
            cairo_translate(cr, cx + s * 0.05 - s * 0.25, cy - s * 0.25);
            drawFruitOn(cr, 8, s * 0.5, s * 0.5, FruitPart::Silhouette);
            cairo_restore(cr);
            fruitIcon(cr, 8, cx - s * 0.25, cy + s * 0.05, s * 0.45);
            break;
        }
        case 8:
            fruitIcon(cr, 3, cx, cy + s * 0.08, s * 0.55);
            ellipse(cr, cx, cy - s * 0.2, s * 0.26, s * 0.06);
            roundedRect(cr, cx - s * 0.14, cy - s * 0.46, s * 0.28, s * 0.28, s * 0.06);
            paint(cr, rgb(0x4a4a6a), line);
            break;
        case 9:
            roundedRect(cr, cx - s * 0.4, cy - s * 0.05, s * 0.8, s * 0.3, s * 0.08);
            paint(cr, rgb(0xff5a5a), line);
            for (int side : {-1, 1}) {
                ellipse(cr, cx + side * s * 0.24, cy + s * 0.28, s * 0.1, s * 0.1);
                paint(cr, rgb(0x3a3a48), line);
            }
            fruitIcon(cr, 1, cx + s * 0.12, cy - s * 0.22, s * 0.3);
            break;
        case 10:
            ellipse(cr, cx, cy, s * 0.4, s * 0.4);
            paint(cr, rgb(0xe8a95a), line);
            ellipse(cr, cx, cy, s * 0.33, s * 0.33);
            paint(cr, rgb(0xe8402f), 0);
            // 1.26 radians is about a fifth of a turn, so five steps close the ring. The dots
            // reach 0.18 + 0.06 = 0.24 s from the centre, inside the 0.33 s red disc.
            for (int i = 0; i < 5; ++i) {
                ellipse(cr, cx + s * 0.18 * std::cos(i * 1.26), cy + s * 0.18 * std::sin(i * 1.26), s * 0.06, s * 0.06);
                paint(cr, rgb(0xffe45c), line * 0.5);
            }
            break;
        case 11:
            fruitIcon(cr, 14, cx + s * 0.12, cy - s * 0.12, s * 0.4);
            for (int i = 0; i < 4; ++i) ellipse(cr, cx - s * 0.3 + i * s * 0.2, cy + s * 0.15, s * 0.18, s * 0.16);
            paint(cr, rgb(0x4cb944), line);
            break;
        case 12:
            star(cr, cx - s * 0.18, cy, s * 0.24, s * 0.11, 5);
            paint(cr, rgb(0xe8a95a), line);
            heart(cr, cx + s * 0.22, cy + s * 0.02, s * 0.42);
            paint(cr, rgb(0xff6f91), line);
            break;
        case 13:
            // i - 1.5 centres an even count: the offsets are -0.36, -0.12, 0.12 and 0.36 s. Even i
            // picks fruit 1 and odd i fruit 2, giving 1, 2, 1, 2.
            for (int i = 0; i < 4; ++i) fruitIcon(cr, i % 2 ? 2 : 1, cx + (i - 1.5) * s * 0.24, cy, s * 0.26);
            break;
        case 14:
            for (int i = 0; i < 3; ++i) {
                ellipse(cr, cx + (i - 1) * s * 0.28, cy, s * 0.12, s * 0.12);
                // Painted inside the loop because each disc has its own colour.
                paint(cr, rgb(std::array<unsigned, 3>{0xff4f4f, 0x4f7fff, 0x9b4dca}[static_cast<std::size_t>(i)]), line);
            }
            break;
        case 15:
            ellipse(cr, cx - s * 0.3, cy, s * 0.13, s * 0.13);
            paint(cr, rgb(0x4fc3ff), line);
            polygon(cr, {{cx, cy - s * 0.14}, {cx + s * 0.14, cy + s * 0.12}, {cx - s * 0.14, cy + s * 0.12}});
            paint(cr, rgb(0x4fc3ff), line);
            roundedRect(cr, cx + s * 0.18, cy - s * 0.12, s * 0.24, s * 0.24, s * 0.03);
            paint(cr, rgb(0x4fc3ff), line);
            break;
        // Any number outside 1 to 15 lands here, including 16 and 17, which have tile colours of
        // their own.
        default:  // tiles that lead nowhere yet: a wrapped present
            roundedRect(cr, cx - s * 0.25, cy - s * 0.15, s * 0.5, s * 0.4, s * 0.04);
            paint(cr, rgb(0xb0b0c8), line);
            roundedRect(cr, cx - s * 0.05, cy - s * 0.15, s * 0.1, s * 0.4, 0);
            paint(cr, rgb(0xe0e0ee), 0);
            break;
    }
}

}  // namespace

// Lays out a square picture panel on the left and the number in what remains. For a 400 by 200
// tile the panel runs from 24 to 176, the picture is centred at x 100 and the number at x 300.
void drawTile(cairo_t* cr, const Entry& e) {
    const int n = static_cast<int>(e.recipe.number("n", 1));
    const double W = e.width, H = e.height;
    const Rgb c = rgb(kTileColors[static_cast<std::size_t>(std::clamp(n, 1, 17) - 1)]);
    roundedRect(cr, 8, 8, W - 16, H - 16, H * 0.16);
    paint(cr, c, 6);
    roundedRect(cr, 24, 24, H - 48, H - 48, H * 0.12);
    paintFlat(cr, {1, 1, 1}, 0.6);
    // The picture is 0.7 H wide and the panel H - 48, so it fits inside the panel only from a
    // height of 160 up.
    activityIcon(cr, n, 24 + (H - 48) / 2, H / 2, H * 0.7);
    // The limit of 15 matches the last numbered case in activityIcon; a new activity has to raise
    // it too, or its tile shows dots instead of its number.
    if (n <= 15) label(cr, std::to_string(n), H + (W - H) / 2, H / 2, H * 0.5, {1, 1, 1}, darker(c, 0.5));
    else label(cr, "...", H + (W - H) / 2, H / 2, H * 0.4, {1, 1, 1}, darker(c, 0.5));
}

// A sign on a post. The sign stands where the board's invisible tap area is:
// `sign` is its centre relative to the picture centre (design units, y up) and
// `size` its width and height, so what the child sees is what reacts.
void drawBoard(cairo_t* cr, const Entry& e) {
    const int n = static_cast<int>(e.recipe.number("n", 1));
    const double W = e.width, H = e.height;
    const auto sign = e.recipe.numbers("sign");
    const auto size = e.recipe.numbers("size");
    // Cairo's y runs down, so the sign's y is subtracted: with H 600, a sign at y 100 is drawn at
    // 200. A list without exactly two numbers counts as absent, which leaves the sign centred, and
    // likewise gives it the default size.
    const double sx = W / 2 + (sign.size() == 2 ? sign[0] : 0), sy = H / 2 - (sign.size() == 2 ? sign[1] : 0);
    const double sw = size.size() == 2 ? size[0] : W * 0.8, sh = size.size() == 2 ? size[1] : H * 0.4;
    const Rgb wood = rgb(0xc98a4a);
    // The post's round foot ends a little above the canvas's lower edge, so it
    // is drawn whole rather than cut flat.
    constexpr double kPost = 20;
    // With H 600 the line ends at 588 and its round cap reaches 10 further, to 598.
    const double foot = H - kPost / 2 - 2;
    cairo_move_to(cr, sx, sy);
    cairo_line_to(cr, W / 2, foot);
    strokeLine(cr, darker(wood, 0.3), kPost);
    // The same line again, 6 narrower, leaves a dark edge of 3 on each side. Both strokes come
    // before the sign, which hides the post's upper end.
    cairo_move_to(cr, sx, sy);
    cairo_line_to(cr, W / 2, foot);
    strokeLine(cr, wood, kPost - 6);
    // The inset of 4 on each side leaves room for the outline within the sign's stated size.
    roundedRect(cr, sx - sw / 2 + 4, sy - sh / 2 + 4, sw - 8, sh - 8, 16);
    paint(cr, rgb(kTileColors[static_cast<std::size_t>(std::clamp(n, 1, 17) - 1)]), 4);
    // The smaller of the two limits wins: a 400 by 200 sign gets min(180, 200) = 180, while a
    // narrow one is held to half its width, leaving room for the number on the right.
    activityIcon(cr, n, sx - sw * 0.18, sy, std::min(sh * 0.9, sw * 0.5));
    label(cr, std::to_string(n), sx + sw * 0.27, sy, sh * 0.5, {1, 1, 1}, rgb(0x6a4a2a));
}

}  // namespace pack
