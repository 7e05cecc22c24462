// The puzzle cards and the candidate halves laid over them.
#include <cairo.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "assets/generator/Drawers.h"
#include "assets/generator/Fruits.h"
#include "assets/generator/Paint.h"

namespace pack {

namespace {

// The middle of what the fruit's body covers, on a side x side canvas.
std::pair<double, double> inkCentre(int id, double side) {
    cairo_surface_t* surface = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    cairo_t* cr = cairo_create(surface);
    drawFruitOn(cr, id, side, side, FruitPart::Body);
    cairo_destroy(cr);
    double x = 0, y = 0, w = 0, h = 0;
    cairo_recording_surface_ink_extents(surface, &x, &y, &w, &h);
    cairo_surface_destroy(surface);
    return {x + w / 2, y + h / 2};
}

}  // namespace

// A puzzle card lies on its dish with its cut line in the gap between the
// dish's two tap zones; `at=dx,dy` puts the card's centre that far from the
// canvas centre (design units, y up), so the sprite stands where the play
// puts it. The card shows the fruit faintly; each overlay, on the same
// canvas, is one candidate fruit drawn in the same place and cut at the same
// line, so the two right halves join into one fruit. Every fruit of a card is
// drawn as big as the living fruit that replaces the card when it is solved:
// `fruit=` is the side of that fruit's own picture and `scale=` the scale the
// play stands it at, so the reward is neither bigger nor smaller than the card.
void drawPuzzle(cairo_t* cr, const Entry& e) {
    constexpr double kCardW = 250, kCardH = 284, kCorner = 36;
    const std::string part = e.recipe.value("part", "card");
    const int id = static_cast<int>(e.recipe.number("id", 1));
    const double fruit = e.recipe.number("fruit", 0) * e.recipe.number("scale", 0);
    if (fruit <= 0 || fruit > std::min(kCardW, kCardH))
        throw std::runtime_error("puzzle needs fruit= (the fruit picture's side) and scale= (the play's) "
                                 "for a fruit that fits on its card");
    const auto at = e.recipe.numbers("at");
    const double cx = e.width / 2.0 + (at.size() == 2 ? at[0] : 0);
    const double cy = e.height / 2.0 - (at.size() == 2 ? at[1] : 0);
    const double x0 = cx - kCardW / 2, y0 = cy - kCardH / 2;
    // Every fruit is centred on the cut by what it draws, not by its box, so
    // a flat or leaning one still has a half on each side of the line.
    const auto [inkX, inkY] = inkCentre(id, fruit);
    const auto fruitAt = [&](FruitPart which) {
        cairo_save(cr);
        cairo_translate(cr, cx - inkX, cy - inkY);
        drawFruitOn(cr, id, fruit, fruit, which);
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

}  // namespace pack
