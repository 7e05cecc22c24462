// The washing shower and the water shapes. The pipes, outlines and water of
// the three shapes run through the tracing checkpoints, so a finger that
// follows the pipe passes every checkpoint.
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "assets/generator/Drawers.h"
#include "assets/generator/Paint.h"

namespace pack {

namespace {

struct P { double x, y; };
using Path18 = std::array<P, 18>;

constexpr std::array<Path18, 3> kCheckpoints{{
    {{{905, 493}, {894, 445}, {868, 406}, {832, 378}, {790, 359}, {742, 357}, {696, 372}, {657, 398}, {630, 440},
      {617, 486}, {622, 542}, {648, 588}, {686, 624}, {736, 640}, {786, 642}, {832, 625}, {868, 599}, {892, 560}}},
    {{{846, 636}, {858, 591}, {871, 545}, {883, 503}, {894, 457}, {898, 420}, {854, 419}, {811, 420}, {767, 420},
      {724, 419}, {679, 422}, {640, 422}, {653, 470}, {666, 516}, {679, 563}, {695, 621}, {747, 646}, {785, 647}}},
    {{{885, 631}, {886, 580}, {888, 524}, {888, 478}, {883, 423}, {833, 421}, {779, 421}, {727, 423}, {669, 426},
      {661, 483}, {661, 535}, {660, 590}, {663, 639}, {707, 644}, {747, 643}, {784, 645}, {808, 643}, {832, 644}}},
}};
constexpr std::array<P, 3> kBubbleTargets{{{975.64, 522}, {955, 652}, {971, 644}}};
constexpr P kValve{975.64, 137.48};
constexpr P kOverflow{764, 716};   // where the full shape spills into the pipe to the showers
constexpr double kPictureLeft = 50;  // the shape pictures stand at (562, 384): 1024 wide
// Across the shape's pipe: its walls, the hollow channel, and the water, which
// reaches under the walls so no gap shows, and stays inside their outer edge.
constexpr double kPipeWidth = 58;
constexpr double kChannelWidth = 46;
constexpr double kWaterWidth = 50;

void shapePathFor(cairo_t* cr, int shape, double H) {
    Points pts;
    for (const P& p : kCheckpoints[static_cast<std::size_t>(shape - 1)]) pts.emplace_back(p.x - kPictureLeft, H - p.y);
    if (shape == 1) smoothClosed(cr, pts);
    else polygon(cr, pts);
}

// The pipes outside the shape: up from the valve to the shape, and from the
// top of the shape to the overflow.
void feedPipes(cairo_t* cr, int shape, double H) {
    const P target = kBubbleTargets[static_cast<std::size_t>(shape - 1)];
    const P first = kCheckpoints[static_cast<std::size_t>(shape - 1)][0];
    cairo_move_to(cr, kValve.x - kPictureLeft, H - kValve.y);
    cairo_line_to(cr, target.x - kPictureLeft, H - target.y);
    cairo_line_to(cr, first.x - kPictureLeft, H - first.y);
    const P top = kCheckpoints[static_cast<std::size_t>(shape - 1)][14];
    cairo_move_to(cr, top.x - kPictureLeft, H - top.y);
    cairo_line_to(cr, kOverflow.x - kPictureLeft, H - kOverflow.y);
}

}  // namespace

void drawWater(cairo_t* cr, const Entry& e) {
    const std::string item = e.recipe.value("item", "pipe");
    const double W = e.width, H = e.height;
    const int shape = std::clamp(static_cast<int>(e.recipe.number("shape", 1)), 1, 3);
    if (item == "pipe") {
        feedPipes(cr, shape, H);
        strokeLine(cr, rgb(0x6a7890), 44);
        feedPipes(cr, shape, H);
        strokeLine(cr, rgb(0xaab8d0), 34);
        shapePathFor(cr, shape, H);
        strokeLine(cr, rgb(0x6a7890), kPipeWidth);
        shapePathFor(cr, shape, H);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);   // a hollow pipe the water shows through
        strokeLine(cr, {0, 0, 0}, kChannelWidth);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    } else if (item == "outline") {
        shapePathFor(cr, shape, H);
        strokeDashed(cr, {1, 1, 1}, 6, 16, 12);
    } else if (item == "water") {
        // Round joins like the pipe's own, so no corner pokes out of it.
        shapePathFor(cr, shape, H);
        setColor(cr, rgb(0x4fc3ff));
        cairo_fill(cr);
        shapePathFor(cr, shape, H);
        strokeLine(cr, rgb(0x4fc3ff), kWaterWidth);
        shapePathFor(cr, shape, H);
        strokeLine(cr, {1, 1, 1}, 6, 0.5);
    } else if (item == "valve") {
        ellipse(cr, W / 2, H / 2, W * 0.44, H * 0.44);
        paint(cr, rgb(0xe8402f), 4);
        for (int i = 0; i < 4; ++i) {
            const double a = i * kPi / 2;
            cairo_move_to(cr, W / 2, H / 2);
            cairo_line_to(cr, W / 2 + W * 0.36 * std::cos(a), H / 2 + H * 0.36 * std::sin(a));
        }
        strokeLine(cr, rgb(0xffd6d0), W * 0.1);
        ellipse(cr, W / 2, H / 2, W * 0.12, H * 0.12);
        paint(cr, rgb(0xffcf2e), 3);
    } else if (item == "bubble") {
        ellipse(cr, W / 2, H / 2, W * 0.44, H * 0.44);
        setColor(cr, rgb(0x9fe0ff), 0.6);
        cairo_fill_preserve(cr);
        strokeLine(cr, {1, 1, 1}, 3);
        ellipse(cr, W * 0.36, H * 0.34, W * 0.1, H * 0.08);
        paintFlat(cr, {1, 1, 1}, 0.9);
    } else if (item == "brush") {
        // Multiplied into the paint layer: white keeps it, a transparent middle
        // wipes it away so the water shows.
        cairo_set_source_rgba(cr, 1, 1, 1, 1);
        cairo_paint(cr);
        cairo_pattern_t* p = cairo_pattern_create_radial(W / 2, H / 2, 0, W / 2, H / 2, W * 0.45);
        cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0);
        cairo_pattern_add_color_stop_rgba(p, 0.75, 0, 0, 0, 0);
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 1);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source(cr, p);
        cairo_arc(cr, W / 2, H / 2, W * 0.45, 0, 2 * kPi);
        cairo_fill(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        cairo_pattern_destroy(p);
    } else if (item == "basket") {
        // The front's top edge and the back's rim meet at `rim` (from the top).
        const double rim = e.recipe.number("rim", 0.45);
        const bool front = e.recipe.value("part", "front") == "front";
        if (front) {
            roundedRect(cr, W * 0.04, H * rim, W * 0.92, H * (0.95 - rim), H * 0.18);
            paint(cr, rgb(0xd9a05b), 4);
            for (int i = 1; i < 8; ++i) {
                cairo_move_to(cr, W * i / 8.0, H * (rim + 0.05));
                cairo_line_to(cr, W * i / 8.0, H * 0.9);
            }
            strokeLine(cr, rgb(0xb07a3a), 4);
        } else {
            ellipse(cr, W / 2, H * rim, W * 0.46, H * 0.2);
            paint(cr, rgb(0x9a6a38), 4);
            cairo_arc(cr, W / 2, H * rim, std::min(W * 0.4, H * rim - 8), kPi, 2 * kPi);
            strokeLine(cr, rgb(0xb07a3a), 12);
        }
    } else if (item == "pipe1") {
        // The shower pipe: out of the wall along `run` (from the top), over to
        // `turn` and down to the shower head, whose rose ends at `head`. Its
        // round end starts just inside the canvas; the rose is 88 wide, so
        // `turn` leaves it room at the right.
        const double run = e.recipe.number("run", H * 0.2);
        const double turn = e.recipe.number("turn", W * 0.7);
        const double head = e.recipe.number("head", H * 0.95);
        const double rose = 18;
        constexpr double kPipe = 30;
        for (const auto& [colour, width] : {std::pair{rgb(0x6a7890), kPipe}, std::pair{rgb(0xaab8d0), 18.0}}) {
            cairo_move_to(cr, kPipe / 2 + 2, run);
            cairo_line_to(cr, turn, run);
            cairo_line_to(cr, turn, head - rose);
            strokeLine(cr, colour, width);
        }
        cairo_move_to(cr, turn - 16, head - rose);
        cairo_line_to(cr, turn + 16, head - rose);
        cairo_line_to(cr, turn + 44, head);
        cairo_line_to(cr, turn - 44, head);
        cairo_close_path(cr);
        paint(cr, rgb(0x8a98b0), 3);
        for (int i = -3; i <= 3; ++i) {
            ellipse(cr, turn + i * 11, head - 4, 2.5, 2.5);
            paintFlat(cr, rgb(0x3a4860));
        }
    } else if (item == "sprinkler") {
        for (int i = 0; i < 6; ++i) {
            const double a = i * kPi / 3;
            ellipse(cr, W / 2 + W * 0.3 * std::cos(a), H / 2 + H * 0.3 * std::sin(a), W * 0.13, H * 0.13);
        }
        ellipse(cr, W / 2, H / 2, W * 0.3, H * 0.3);
        paint(cr, rgb(0x3fa9f5), 3);
        ellipse(cr, W / 2, H / 2, W * 0.1, H * 0.1);
        paint(cr, rgb(0xffcf2e), 2);
    } else if (item == "dust") {
        // A soft grey-brown cloud, thick in the middle, with darker specks.
        cairo_pattern_t* p = cairo_pattern_create_radial(W / 2, H / 2, 0, W / 2, H / 2, W / 2);
        cairo_pattern_add_color_stop_rgba(p, 0, 0.55, 0.45, 0.33, 0.7);
        cairo_pattern_add_color_stop_rgba(p, 0.65, 0.58, 0.48, 0.36, 0.55);
        cairo_pattern_add_color_stop_rgba(p, 1, 0.6, 0.5, 0.38, 0);
        cairo_set_source(cr, p);
        cairo_paint(cr);
        cairo_pattern_destroy(p);
        for (int i = 0; i < 18; ++i) {
            const double a = i * 2.4, r = W * (0.05 + 0.021 * i);
            ellipse(cr, W / 2 + r * std::cos(a), H / 2 + r * std::sin(a), W * 0.05, H * 0.04);
        }
        paintFlat(cr, rgb(0x5e4a34), 0.6);
    } else if (item == "puddle") {
        constexpr double kRim = 4;  // its outline stays inside the canvas's sides
        ellipse(cr, W / 2, H / 2, W / 2 - kRim - 2, H * 0.42);
        paint(cr, rgb(0x7fd4ff), kRim);
        ellipse(cr, W * 0.38, H * 0.4, W * 0.14, H * 0.1);
        paintFlat(cr, {1, 1, 1}, 0.5);
    }
}

}  // namespace pack
