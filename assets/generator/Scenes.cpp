// Backgrounds. Where play depends on the picture, the picture is drawn from
// the play's numbers: shelves under the shelf slots, the road under the
// fruits, the belt along the belt path, the boards' path in the landscape.
// A full-screen background is wider than the design area, centred on it:
// a screen wider than the layout the game chose shows more at each side
// (up to 20:9, where a 4:3 layout shows 342 more units a side), and there
// the scene goes on (stripes, hills, flowers, shelves, roads and curtains
// reach the picture's edges). Everything is drawn in design units, so the
// middle looks the same whatever the picture's width.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>

#include "assets/generator/Drawers.h"
#include "assets/generator/Paint.h"
#include "assets/generator/Scenery.h"

namespace pack {

namespace {

struct P { double x, y; };

constexpr double kDesignWidth = 1024;

// The find-and-tap shelf places; on a wide screen each moves wideShift x 110.
struct FindSlot { double x, y, wideShift; };
constexpr double kFindWideShift = 110;
constexpr std::array<FindSlot, 15> kFindSlots{{{145.46, 346.29, -1}, {115.72, 217.26, -1}, {226.06, 107.7, -0.5},
                                               {280.76, 237.74, -0.5}, {364.23, 348.34, 0}, {441.95, 218.29, 0},
                                               {379.59, 99.5, 0}, {565.73, 340.14, 0}, {549.42, 104.62, 0},
                                               {639.62, 209.07, 0}, {729.81, 336.05, 0.5}, {874.7, 322.74, 1},
                                               {807.53, 199.86, 1}, {728.85, 94.38, 0.5}, {907.32, 96.43, 1}}};
constexpr std::array<P, 23> kBelt{{{-250, 273.41}, {-179.06, 273.41}, {-15.18, 273.41}, {68.7, 273.41}, {143.54, 273.41},
                                   {160.82, 200.7}, {158.9, 130.05}, {158.9, 68.44}, {229.9, 68.44}, {301.86, 68.44},
                                   {373.83, 68.44}, {446.75, 68.44}, {516.8, 68.44}, {588.76, 68.44}, {658.81, 68.44},
                                   {727.89, 68.44}, {796.98, 68.44}, {866.06, 68.44}, {935.15, 68.44}, {1004.23, 68.44},
                                   {1071.4, 68.44}, {1233.77, 68.44}, {1333.77, 68.44}}};
constexpr std::array<P, 15> kBoards{{{253, 1449}, {448, 1335}, {335, 1163}, {175, 1070}, {343, 1034}, {211, 945},
                                     {289, 804}, {715, 774}, {887, 888}, {821, 1110}, {690, 1182}, {1164, 1304},
                                     {1446, 1298}, {1455, 1041}, {1340, 844}}};
constexpr std::array<P, 5> kShowers{{{104, 676}, {229, 693}, {380, 693}, {108, 665}, {319, 688}}};
constexpr std::array<double, 3> kSilhouetteShelves{51.2, 303.1, 575.49};
constexpr std::array<P, 3> kSmallSilhouettes{{{116.68, 582.49}, {119.56, 310.1}, {110.92, 58.2}}};  // a little higher
constexpr std::array<double, 3> kFridgeShelves{520.5, 340, 136.5};   // the trays' lower edges
constexpr std::array<double, 3> kComparingLedges{589, 339, 93};    // the groups' feet
constexpr double kBalanceTable = 389;                                // the balance's foot
// The stall's pillars and the length its counter's light is spread over:
// where they stood when the picture ended 128 units beyond the design area.
constexpr std::array<double, 2> kStallPillars{-128, 1122};
constexpr double kCounterLitLength = 1280;

using SceneFn = std::function<void(cairo_t*, const Stage&)>;

void mainScreen(cairo_t* cr, const Stage& s) {
    s.sky(cr, rgb(0x7fd3ff), rgb(0xd8f4ff));
    s.sun(cr, 195, 712, 38);   // clear of the title, the music button and the bee
    s.hills(cr, 300, rgb(0x8fe07a), 0);
    s.hills(cr, 190, rgb(0x6fcf5e), 1.7);
    s.ground(cr, 110, rgb(0x5cbf4c));
    s.flowers(cr, 60, 14);
}

void chooserBackdrop(cairo_t* cr, const Stage& s) {
    s.sky(cr, rgb(0xffd1e8), rgb(0xfff4c2));
    // The design area's stars, repeated on either side for the bleed.
    for (double shift : {-kDesignWidth, 0.0, kDesignWidth}) {
        for (int i = 0; i < 24; ++i) {
            const double x = shift + 40 + (i * 97) % 960;
            if (shift != 0 && x > -20 && x < kDesignWidth + 20) continue;
            star(cr, s.X(x), s.Y(40 + (i * 211) % 700), 10 + i % 3 * 4, 5 + i % 3 * 2, 5, i * 13.0);
            paint(cr, i % 2 ? rgb(0xffffff) : rgb(0xffe45c), 2);
        }
    }
}

void chooserBand(cairo_t* cr, const Stage& s) {   // behind the strip of tiles (y 221 to 538), which runs off both sides
    roundedRect(cr, s.X(s.left() - 50), s.Y(560), s.W + 100, 360, 40);
    paintFlat(cr, rgb(0x2a1a40), 0.35);
}

void landscape(cairo_t* cr, const Stage& s) {
    s.sky(cr, rgb(0x9ee6a0), rgb(0xc8f5b0));
    // Meadow patches across the landscape, repeated on either side where
    // the picture goes on.
    constexpr double kMeadow = 1860;
    for (double shift : {-kMeadow, 0.0, kMeadow}) {
        for (int i = 0; i < 30; ++i) {
            const double x = shift + 40 + (i * 173) % 1860, y = 790 + (i * 97) % 720;
            if (x < s.left() - 110 || x > s.right() + 110 || (shift != 0 && x > -70 && x < kMeadow + 110)) continue;
            ellipse(cr, s.X(x), s.Y(y), 60 + i % 4 * 12, 30 + i % 3 * 8);
            paintFlat(cr, rgb(0x86d98a), 0.6);
        }
    }
    ellipse(cr, s.X(1116), s.Y(1010), 150, 60);   // the pond under the two fountains
    paint(cr, rgb(0x6fc8ff), 5);
    // A dotted path that leads from board to board in the game's order.
    Points path;
    for (const P& b : kBoards) path.emplace_back(s.X(b.x), s.Y(b.y - 70));
    smoothOpen(cr, path);
    strokeLine(cr, rgb(0xe8c88a), 46);
    smoothOpen(cr, path);
    strokeDashed(cr, rgb(0xfff1d0), 14, 2, 26);
    cairo_move_to(cr, s.X(300), s.Y(1252));  // the car's little road
    cairo_line_to(cr, s.X(560), s.Y(1352));
    strokeLine(cr, rgb(0x9a9aaa), 70);
    for (int i = 0; i < 12; ++i) {
        const double x = 120 + i * 160, y = 1480 - (i % 3) * 40;
        if (x > 1700) break;
        s.tree(cr, x + 60, y + (i % 2) * 20, 50);
    }
}

void matching(cairo_t* cr, const Stage& s) {
    s.sky(cr, rgb(0xffe9b8), rgb(0xfff7e0));
    s.ground(cr, 150, rgb(0xe9b877));
    for (double y : {380.93, 179.2}) {  // two long steps the boxes stand on
        roundedRect(cr, s.X(140), s.Y(y), 800, 22, 10);
        paint(cr, rgb(0xd08a4a), 3);
    }
    s.garland(cr, 720);
}

void counting(cairo_t* cr, const Stage& s) {
    s.wall(cr, rgb(0xcdeeff), rgb(0xb4e2ff));
    s.ground(cr, 60, rgb(0xf2c98a));
    s.window(cr, 430, 330, 180, 140);   // between the child and the fridge, below the bubble
}

void fridge(cairo_t* cr, const Stage& s, bool open) {
    const double x0 = 585, x1 = 905, y0 = 70, y1 = 700;
    roundedRect(cr, s.X(x0), s.Y(y1), x1 - x0, y1 - y0, 30);
    paint(cr, rgb(0xf4f8ff), 5);
    if (open) {
        roundedRect(cr, s.X(x0 + 20), s.Y(y1 - 20), x1 - x0 - 40, y1 - y0 - 40, 20);
        paint(cr, rgb(0xd6f1ff), 3);
        for (double y : kFridgeShelves) {
            roundedRect(cr, s.X(x0 + 20), s.Y(y - 4), x1 - x0 - 40, 12, 4);
            paint(cr, rgb(0x9fd0ee), 2);
        }
    } else {
        cairo_move_to(cr, s.X(x0 + 30), s.Y(470));
        cairo_line_to(cr, s.X(x1 - 30), s.Y(470));
        strokeLine(cr, rgb(0xb8c4d6), 6);
        for (double y : {560.0, 300.0}) {
            roundedRect(cr, s.X(x0 + 30), s.Y(y + 40), 18, 80, 9);
            paint(cr, rgb(0xb8c4d6), 3);
        }
        s.magnets(cr, 760, 600);
    }
}

void findBack(cairo_t* cr, const Stage& s) {
    s.wall(cr, rgb(0xfff0c8), rgb(0xffe3a8));
    // A plank under every shelf place, reaching from where the place stands
    // on a 4:3 screen to where it moves on a wide one, so the fruits (about
    // 50 to 60 units wide) stand on it on either.
    constexpr double kReach = 55, kTop = 4, kThick = 14;
    for (const FindSlot& slot : kFindSlots) {
        const double wideX = slot.x + slot.wideShift * kFindWideShift;
        const double x0 = std::min(slot.x, wideX) - kReach, x1 = std::max(slot.x, wideX) + kReach;
        for (double bx : {x0 + 18, x1 - 18}) {  // brackets under the ends
            polygon(cr, {{s.X(bx - 8), s.Y(slot.y + kTop - kThick)}, {s.X(bx + 8), s.Y(slot.y + kTop - kThick)},
                         {s.X(bx), s.Y(slot.y + kTop - kThick - 22)}});
            paint(cr, rgb(0xa86a34), 2);
        }
        roundedRect(cr, s.X(x0), s.Y(slot.y + kTop), x1 - x0, kThick, 6);
        paint(cr, rgb(0xc98a4a), 3);
    }
    s.ground(cr, 30, rgb(0xd8a868));
}

void findFront(cairo_t* cr, const Stage& s) {
    s.awning(cr, 745);  // above the thinking bubble's top (732)
    // The pillars stand beyond the shelf places of a wide screen (the
    // outermost reach x -80 and 1102); the awning goes on past them.
    for (double x : kStallPillars) {
        roundedRect(cr, s.X(x), s.Y(745), 30, 745, 8);
        paint(cr, rgb(0xff8a5a), 3);
    }
    // The counter the children stand behind (their feet at y 373): it hides
    // their legs and stays above the plank of the place at (729.81, 336.05).
    // It runs off the picture's right edge.
    const double counterEnd = s.right() + 20;
    roundedRect(cr, s.X(800), s.Y(432), counterEnd - 800, 87, 10);
    paint(cr, rgb(0x7ec8a0), 3, {s.X(800), s.Y(432), s.X(800 + kCounterLitLength), s.Y(345)});
    roundedRect(cr, s.X(790), s.Y(440), counterEnd - 790, 16, 6);
    paint(cr, rgb(0x4fa878), 3, {s.X(790), s.Y(440), s.X(790 + kCounterLitLength), s.Y(424)});
}

void comparingBack(cairo_t* cr, const Stage& s) {
    s.wall(cr, rgb(0xe2f7d8), rgb(0xcdefc0));
    s.window(cr, 590, 640, 200, 150);
    s.ground(cr, 120, rgb(0xf0c890));
    // The table the balance stands on, from beyond the left edge; the cart
    // and its child pass in front of its legs.
    for (double x : {70.0, 420.0}) {
        roundedRect(cr, s.X(x - 12), s.Y(kBalanceTable - 30), 24, kBalanceTable - 30 - 100, 6);
        paint(cr, rgb(0xa8703a), 3);
    }
    const double tableFrom = std::min(-300.0, s.left() - 10);
    roundedRect(cr, s.X(tableFrom), s.Y(kBalanceTable), 470 - tableFrom, 30, 8);
    paint(cr, rgb(0xc98a4a), 3, {s.X(-300), s.Y(kBalanceTable), s.X(470), s.Y(kBalanceTable - 30)});
}

void comparingFront(cairo_t* cr, const Stage& s) {
    // A shelf standing clear of the design area's right side.
    for (double x : {722.0, 984.0}) {  // its sides
        roundedRect(cr, s.X(x), s.Y(680), 18, 640, 6);
        paint(cr, rgb(0xb07a40), 3);
    }
    for (double y : kComparingLedges) {  // a board under each waiting group, wider than five fruits
        roundedRect(cr, s.X(730), s.Y(y), 266, 22, 8);
        paint(cr, rgb(0xc98a4a), 3);
    }
}

void sizes(cairo_t* cr, const Stage& s) {
    s.sky(cr, rgb(0x7fd3ff), rgb(0xe0f6ff));
    s.hills(cr, 200, rgb(0x8fe07a), 0.6);
    s.ground(cr, 120, rgb(0x6fcf5e));
    roundedRect(cr, s.X(s.left() - 20), s.Y(100), s.W + 40, 100, 0);  // the road the fruits stand on
    paint(cr, rgb(0x8a8fa0), 0, {s.X(-20), s.Y(100), s.X(1044), s.Y(0)});
    // Its dashes, 130 apart from x 30, from beyond the picture's left edge.
    for (int i = static_cast<int>(std::floor((s.left() - 100) / 130)); 30 + i * 130 < s.right(); ++i) {
        roundedRect(cr, s.X(30 + i * 130), s.Y(36), 70, 10, 5);
        paintFlat(cr, {1, 1, 1}, 0.9);
    }
}

void puzzle(cairo_t* cr, const Stage& s) {
    s.sky(cr, rgb(0xfff4e0), rgb(0xfff4e0));
    // A checkerboard of 64-unit squares from the design area's corner.
    for (int i = static_cast<int>(std::floor(s.left() / 64)); i * 64 < s.right(); ++i) {
        for (int j = 0; j < 12; ++j) {
            if ((i + j) % 2 != 0) continue;
            cairo_rectangle(cr, s.X(i * 64), j * 64, 64, 64);
        }
    }
    paintFlat(cr, rgb(0xffc8c8), 0.5);
}

void silhouettesBack(cairo_t* cr, const Stage& s) {
    s.wall(cr, rgb(0xffe6f0), rgb(0xffd6e6));
    for (double y : kSilhouetteShelves) {
        roundedRect(cr, s.X(40), s.Y(y + 2), 480, 26, 10);
        paint(cr, rgb(0xc98a4a), 3);
    }
    for (const P& p : kSmallSilhouettes) {  // a block lifts each small one to its place
        roundedRect(cr, s.X(p.x - 30), s.Y(p.y), 60, 8, 3);
        paint(cr, rgb(0xb07a40), 2);
    }
}

void silhouettesFront(cairo_t* cr, const Stage& s) {
    // The shop wall on the right, with the window the customer looks through.
    cairo_rectangle(cr, s.X(600), s.Y(768), s.right() + 10 - 600, 768);
    roundedRect(cr, s.X(745), s.Y(600), 240, 370, 30);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    paint(cr, rgb(0xffb0c8), 4, {s.X(600), s.Y(768), s.X(1024), s.Y(0)});
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    s.awning(cr, 700);
}

void creation(cairo_t* cr, const Stage& s) {
    s.sky(cr, rgb(0x4a3a7a), rgb(0x7a5aa8));
    s.ground(cr, 200, rgb(0xc98a4a));
    ellipse(cr, s.X(512), s.Y(200), 330, 50);
    paint(cr, rgb(0xe0a860), 4);
    for (double x : {0.0, 1024.0}) {  // curtains
        const double dir = x == 0 ? 1 : -1;
        smoothClosed(cr, {{s.X(x), s.Y(768)}, {s.X(x + dir * 330), s.Y(768)}, {s.X(x + dir * 250), s.Y(500)},
                          {s.X(x + dir * 180), s.Y(200)}, {s.X(x), s.Y(150)}});
        Extents lit{};
        cairo_path_extents(cr, &lit.x1, &lit.y1, &lit.x2, &lit.y2);
        // Into the bleed the curtain falls straight to its lower edge; this
        // part overlaps the curtain a little, so one outline goes round both.
        const double outer = dir > 0 ? s.left() - 10 : s.right() + 10, inner = x + dir * 4;
        polygon(cr, {{s.X(outer), s.Y(778)}, {s.X(inner), s.Y(778)}, {s.X(inner), s.Y(150)}, {s.X(outer), s.Y(150)}});
        paint(cr, rgb(0xe23c5c), 4, lit);
    }
}

void sorting(cairo_t* cr, const Stage& s) {
    s.sky(cr, rgb(0x8ad8ff), rgb(0xe6f8ff));
    s.hills(cr, 420, rgb(0x9fe08a), 0.3);
    roundedRect(cr, s.X(s.left()), s.Y(370), s.W, 40, 0);   // where the cars park
    paint(cr, rgb(0x9a9aaa), 0, {s.X(0), s.Y(370), s.X(1024), s.Y(330)});
    s.ground(cr, 330, rgb(0x7ad06a));
    // The belt: a band just under the path the fruits ride, its top about
    // where the feet of fruits about 45 units tall come (centred on them).
    // Level at both ends, it runs on to the picture's edges; the lead-in is
    // whole dash periods long, so the dashes lie where they did without it.
    constexpr double kDashOn = 6, kDashOff = 18, kDashPeriod = kDashOn + kDashOff;
    const double lead = std::max(0.0, std::ceil((kBelt.front().x - s.left() + 40) / kDashPeriod) * kDashPeriod);
    Points belt{{s.X(kBelt.front().x - lead), s.Y(kBelt.front().y - 42)}};
    for (const P& p : kBelt) belt.emplace_back(s.X(p.x), s.Y(p.y - 42));
    belt.emplace_back(s.X(std::max(kBelt.back().x, s.right() + 40)), s.Y(kBelt.back().y - 42));
    smoothOpen(cr, belt);
    strokeLine(cr, rgb(0x4a4a5a), 44);
    smoothOpen(cr, belt);
    strokeDashed(cr, rgb(0xb8bccb), 30, kDashOn, kDashOff);
}

// While the pizza bakes where it lay (537, 384), the table turns into a
// brick oven round it, with embers glowing under it and the whole kitchen
// in the oven's warm light.
void ovenAround(cairo_t* cr, const Stage& s) {
    roundedRect(cr, s.X(150), s.Y(650), 780, 600, 60);
    paint(cr, rgb(0x7a3a2e), 5);
    cairo_save(cr);
    roundedRect(cr, s.X(150), s.Y(650), 780, 600, 60);
    cairo_clip(cr);
    for (int row = 0; row < 15; ++row) {
        const double y = 650 - row * 40;
        for (int col = -1; col < 11; ++col) {
            const double x = 150 + col * 80 + (row % 2) * 40;
            roundedRect(cr, s.X(x + 3), s.Y(y - 3), 74, 34, 6);
            paintFlat(cr, row % 3 ? rgb(0xa8533e) : rgb(0x9a4634));
        }
    }
    cairo_restore(cr);
    ellipse(cr, s.X(537), s.Y(384), 270, 262);   // the oven's floor under the pizza
    paint(cr, rgb(0x3a2420), 8);
    for (int i = 0; i < 9; ++i) {                // embers along the floor's lower rim
        const double a = kPi * (1.15 + 0.7 * i / 8.0), x = 537 + 250 * std::cos(a), y = 384 + 240 * std::sin(a);
        ellipse(cr, s.X(x), s.Y(y), 22, 14);
        paintFlat(cr, i % 2 ? rgb(0xffb02e) : rgb(0xff6a20));
    }
    cairo_rectangle(cr, 0, 0, s.W, s.H);
    paintFlat(cr, rgb(0xff7a20), 0.25);
}

void pizzaKitchen(cairo_t* cr, const Stage& s, bool oven) {
    s.wall(cr, rgb(0xfff0d0), rgb(0xffe0b0));
    roundedRect(cr, s.X(150), s.Y(650), 780, 600, 60);  // the table
    paint(cr, rgb(0x7ec8ff), 5);
    for (int i = 1; i < 8; ++i) {
        cairo_move_to(cr, s.X(150 + i * 97.5), s.Y(650));
        cairo_line_to(cr, s.X(150 + i * 97.5), s.Y(50));
    }
    strokeLine(cr, {1, 1, 1}, 6, 0.5);
    if (oven) ovenAround(cr, s);
}

void hideAndSeek(cairo_t* cr, const Stage& s) {
    s.sky(cr, rgb(0x8ad8ff), rgb(0xe0f7ff));
    s.hills(cr, 380, rgb(0x9fe08a), 1.1);
    s.ground(cr, 300, rgb(0x7ad06a));   // the same edge the hiding trees stand on
    s.flowers(cr, 120, 10);
}

void biscuits(cairo_t* cr, const Stage& s) {
    s.wall(cr, rgb(0xffe0ec), rgb(0xffd0e0));
    s.ground(cr, 140, rgb(0xd9a05b));
}

void pattern(cairo_t* cr, const Stage& s) {
    s.wall(cr, rgb(0xe8e0ff), rgb(0xd8ccff));
    roundedRect(cr, s.X(s.left() - 10), s.Y(345), s.W + 20, 30, 0);  // the shelf under the four boxes
    paint(cr, rgb(0xc98a4a), 3, {s.X(0), s.Y(345), s.X(1024), s.Y(315)});
    s.ground(cr, 60, rgb(0x9a9aaa));
}

void colours(cairo_t* cr, const Stage& s) {
    s.sky(cr, rgb(0x8ad8ff), rgb(0xe6f8ff));
    s.ground(cr, 330, rgb(0x7ad06a));
    roundedRect(cr, s.X(180), s.Y(560), 190, 200, 20);  // the washing corner
    paint(cr, rgb(0xcdeeff), 4);
}

void shapes(cairo_t* cr, const Stage& s) {
    s.sky(cr, rgb(0x8ad8ff), rgb(0xe6f8ff));
    s.ground(cr, 300, rgb(0x7ad06a));
    roundedRect(cr, s.X(50), s.Y(335), 400, 24, 10);  // the ledge the fruits land on
    paint(cr, rgb(0xc98a4a), 3);
    cairo_move_to(cr, s.X(764), s.Y(716));  // the pipe that feeds the showers
    cairo_line_to(cr, s.X(90), s.Y(716));
    strokeLine(cr, rgb(0x6a7890), 40);
    cairo_move_to(cr, s.X(764), s.Y(716));
    cairo_line_to(cr, s.X(90), s.Y(716));
    strokeLine(cr, rgb(0xaab8d0), 30);
    for (const P& sh : kShowers) {
        roundedRect(cr, s.X(sh.x - 30), s.Y(sh.y + 20), 60, 30, 12);
        paint(cr, rgb(0x6a7890), 3);
    }
}

const std::map<std::string, SceneFn>& scenes() {
    static const std::map<std::string, SceneFn> kScenes{
        {"main", mainScreen}, {"chooser", chooserBackdrop}, {"band", chooserBand}, {"landscape", landscape},
        {"matching", matching}, {"counting", counting},
        {"fridge-open", [](cairo_t* cr, const Stage& s) { fridge(cr, s, true); }},
        {"fridge-closed", [](cairo_t* cr, const Stage& s) { fridge(cr, s, false); }},
        {"find-back", findBack}, {"find-front", findFront}, {"comparing-back", comparingBack},
        {"comparing-front", comparingFront}, {"sizes", sizes}, {"puzzle", puzzle},
        {"silhouettes-back", silhouettesBack}, {"silhouettes-front", silhouettesFront}, {"creation", creation},
        {"sorting", sorting}, {"pizza", [](cairo_t* cr, const Stage& s) { pizzaKitchen(cr, s, false); }},
        {"pizza-oven", [](cairo_t* cr, const Stage& s) { pizzaKitchen(cr, s, true); }},
        {"hide", hideAndSeek}, {"biscuits", biscuits}, {"pattern", pattern}, {"colours", colours},
        {"shapes", shapes},
    };
    return kScenes;
}

// The picture's stage: `at` is where its centre stands in design units
// (default: the window centre).
Stage stageFor(const Entry& e) {
    const auto at = e.recipe.numbers("at");
    return {static_cast<double>(e.width), static_cast<double>(e.height),
            at.size() == 2 ? at[0] - e.width / 2.0 : 512 - e.width / 2.0,
            at.size() == 2 ? at[1] - e.height / 2.0 : 384 - e.height / 2.0};
}

}  // namespace

void drawScene(cairo_t* cr, const Entry& e) {
    const Stage stage = stageFor(e);
    const auto& all = scenes();
    const auto it = all.find(e.recipe.value("name", ""));
    if (it == all.end()) throw std::runtime_error("unknown scene '" + e.recipe.value("name", "") + "'");
    it->second(cr, stage);
}

}  // namespace pack

namespace pack {

namespace {

struct HideSpot { double hx, hy, px, py; int z; };
// Each hiding place and the point its fruit peeks to; scenery covers the
// hiding place whole and lets the fruit show at the peek.
constexpr std::array<HideSpot, 8> kHideSpots{{{136, 222, 206, 222, 6}, {959, 238, 929, 238, 2}, {301, 577, 301, 637, 2},
                                              {685, 222, 635, 252, 6}, {856, 464, 906, 504, 2}, {580, 410, 530, 440, 4},
                                              {722, 569, 772, 599, 2}, {222, 377, 172, 407, 2}}};
// The farthest pixel of the largest hiding fruit from its centre: fruits are
// about 50 units across at their scales there (84 px at 0.6, 125 px at 0.4).
constexpr double kFruitRadius = 27;
constexpr double kHideGround = 300;   // the meadow's edge in the hide-and-seek background

void coverSpot(cairo_t* cr, const Stage& s, const HideSpot& h, Rgb c) {
    const double dx = h.px - h.hx, dy = h.py - h.hy, d = std::hypot(dx, dy);
    const double cx = h.hx - dx * 0.5, cy = h.hy - dy * 0.5, r = kFruitRadius + d * 0.5 + 3;
    if (cy - r > kHideGround) {  // a bush up in the air is the crown of a tree
        roundedRect(cr, s.X(cx - 18), s.Y(cy), 36, cy - kHideGround + 20, 12);
        paint(cr, hex("9a6a38"), 3);
    }
    for (int i = 0; i < 6; ++i) {
        const double a = i * kPi / 3;
        ellipse(cr, s.X(cx + r * 0.55 * std::cos(a)), s.Y(cy + r * 0.55 * std::sin(a)), r * 0.5, r * 0.5);
    }
    ellipse(cr, s.X(cx), s.Y(cy), r, r);
    paint(cr, c, 4);
}

}  // namespace

// Hide-and-seek scenery: `layer=2` or `layer=4` covers the places whose
// fruits stand at that z (full-screen pictures); `spot=n` one place only.
void drawHideScenery(cairo_t* cr, const Entry& e) {
    const Stage s = stageFor(e);
    const auto at = e.recipe.numbers("at");
    const int layer = static_cast<int>(e.recipe.number("layer", 0));
    const int spot = static_cast<int>(e.recipe.number("spot", -1));
    const Rgb c = colorArg(e, "color", "4cb944");
    if (e.recipe.value("kind", "cover") == "trunk") {
        // Sized and set so the whole crown and trunk stay inside the picture.
        s.tree(cr, at.size() == 2 ? at[0] : 512, at.size() == 2 ? at[1] - 17 : 384, std::min(e.width, e.height) * 0.34);
        return;
    }
    for (std::size_t i = 0; i < kHideSpots.size(); ++i) {
        if ((spot >= 0 && static_cast<int>(i) == spot) || (spot < 0 && kHideSpots[i].z == layer)) {
            coverSpot(cr, s, kHideSpots[i], c);
        }
    }
}

}  // namespace pack
