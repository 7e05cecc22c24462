// The pan balance of the comparing activity, in four pictures: the stand in
// front of the beam, the beam that turns about its centre, and each pan in a
// back and a front part so that what lies in it is drawn between them. The
// pans stand on posts at the beam's ends and turn with it, so they look
// right at any tilt. Positions are pixels from the lower-left corner.
#include <algorithm>
#include <cmath>

#include "assets/generator/Drawers.h"
#include "assets/generator/Paint.h"

namespace pack {

namespace {

constexpr Rgb kBrass = rgb(0xf2c14e);
constexpr Rgb kWood = rgb(0xc98a4a);

// The pan's rim seen a little from above: an ellipse `rimRy` tall.
constexpr double kRimRy = 9;

// `beam ends=x0,x1`: a bar along the middle with a hub at its centre and a
// post at each end rising to just under the top edge, where the pans' stems
// come down to meet it.
void beam(cairo_t* cr, const Entry& e) {
    const double W = e.width, H = e.height, mid = H / 2;
    const auto ends = e.recipe.numbers("ends");
    const double x0 = ends.size() == 2 ? ends[0] : 8, x1 = ends.size() == 2 ? ends[1] : W - 8;
    for (double x : {x0, x1}) {
        roundedRect(cr, x - 4, 4, 8, mid - 2, 4);
        paint(cr, darker(kBrass, 0.15), 2);
    }
    roundedRect(cr, 4, mid - 7, W - 8, 14, 7);
    paint(cr, kBrass, 2);
    ellipse(cr, W / 2, mid, 11, 11);
    paint(cr, darker(kBrass, 0.25), 2);
}

// `stand pivot=x,y`: a foot on the table, a column narrowing to the knob at
// the pivot, which covers the beam's hub. The foot's outline ends two pixels
// above the bottom edge, where the table's top is.
void stand(cairo_t* cr, const Entry& e) {
    const double W = e.width, H = e.height;
    const auto pivot = e.recipe.numbers("pivot");
    const double px = pivot.size() == 2 ? pivot[0] : W / 2, py = H - (pivot.size() == 2 ? pivot[1] : H * 0.8);
    polygon(cr, {{px - 22, H - 16}, {px + 22, H - 16}, {px + 7, py}, {px - 7, py}});
    paint(cr, darker(kBrass, 0.1), 2);
    roundedRect(cr, 6, H - 18, W - 12, 14, 7);
    paint(cr, kWood, 2);
    ellipse(cr, px, py, 13, 13);
    paint(cr, kBrass, 2);
    ellipse(cr, px, py, 4, 4);
    paintFlat(cr, darker(kBrass, 0.4));
}

// `part=pan rim=y bowl=w`: the far half of the rim with the pan's inside,
// and the stem down to just above the bottom edge, where the beam's post
// meets it; `part=panfront`: the bowl under the near half of the rim. The
// rim is `bowl` wide, narrower than the canvas, so the left pan stays on a
// narrow screen even with the beam tilted. The front's top edge dips at most
// kRimRy under the rim line, so what stands in the pan shows from its feet up.
void pan(cairo_t* cr, const Entry& e) {
    const double W = e.width, H = e.height, cx = W / 2;
    const double rx = std::min(W / 2 - 4, e.recipe.number("bowl", W - 8) / 2);
    const double rim = H - e.recipe.number("rim", H * 0.7);
    const double depth = std::min(e.recipe.number("depth", 30), H - rim - 8);
    if (e.recipe.value("part", "pan") == "pan") {
        roundedRect(cr, cx - 6, rim + depth - 4, 12, H - rim - depth, 4);
        paint(cr, darker(kBrass, 0.15), 2);
        ellipse(cr, cx, rim, rx, kRimRy);
        paint(cr, darker(kBrass, 0.3), 2);
        return;
    }
    // Along the near half of the rim, then round the bowl's bottom. The
    // outline is bevelled where the two meet, so at the rim's ends it stops
    // on the rim line instead of rising past it beside the outer fruits.
    const auto front = [&] {
        cairo_new_sub_path(cr);
        cairo_save(cr);
        cairo_translate(cr, cx, rim);
        cairo_scale(cr, rx, kRimRy);
        cairo_arc_negative(cr, 0, 0, 1, kPi, 0);
        cairo_restore(cr);
        cairo_save(cr);
        cairo_translate(cr, cx, rim);
        cairo_scale(cr, rx, depth);
        cairo_arc(cr, 0, 0, 1, 0, kPi);
        cairo_restore(cr);
        cairo_close_path(cr);
    };
    constexpr double kOutline = 2;
    front();
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_BEVEL);
    cairo_set_line_width(cr, kOutline * 2);
    setColor(cr, darker(kBrass));
    cairo_stroke(cr);
    front();
    paint(cr, kBrass, 0);
    // The shine along the near rim stops short of its ends, so its round caps
    // stay under the rim line, clear of the outer fruits of a group.
    constexpr double kShineShort = 0.15;
    cairo_save(cr);
    cairo_translate(cr, cx, rim);
    cairo_scale(cr, rx, kRimRy);
    cairo_arc_negative(cr, 0, 0, 1, kPi - kShineShort, kShineShort);
    cairo_restore(cr);
    strokeLine(cr, lighter(kBrass, 0.45), 3);
}

}  // namespace

void drawBalance(cairo_t* cr, const Entry& e) {
    const std::string part = e.recipe.value("part", "beam");
    if (part == "beam") {
        beam(cr, e);
    } else if (part == "stand") {
        stand(cr, e);
    } else {
        pan(cr, e);
    }
}

}  // namespace pack
