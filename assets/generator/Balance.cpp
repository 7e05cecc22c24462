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
// post at each end rising to the top edge, where the pans stand.
void beam(cairo_t* cr, const Entry& e) {
    const double W = e.width, H = e.height, mid = H / 2;
    const auto ends = e.recipe.numbers("ends");
    const double x0 = ends.size() == 2 ? ends[0] : 8, x1 = ends.size() == 2 ? ends[1] : W - 8;
    for (double x : {x0, x1}) {
        roundedRect(cr, x - 5, 2, 10, mid, 4);
        paint(cr, darker(kBrass, 0.15), 2);
    }
    roundedRect(cr, 3, mid - 7, W - 6, 14, 7);
    paint(cr, kBrass, 2);
    ellipse(cr, W / 2, mid, 11, 11);
    paint(cr, darker(kBrass, 0.25), 2);
}

// `stand pivot=x,y`: a foot on the table, a column narrowing to the knob at
// the pivot, which covers the beam's hub.
void stand(cairo_t* cr, const Entry& e) {
    const double W = e.width, H = e.height;
    const auto pivot = e.recipe.numbers("pivot");
    const double px = pivot.size() == 2 ? pivot[0] : W / 2, py = H - (pivot.size() == 2 ? pivot[1] : H * 0.8);
    polygon(cr, {{px - 22, H - 14}, {px + 22, H - 14}, {px + 7, py}, {px - 7, py}});
    paint(cr, darker(kBrass, 0.1), 2);
    roundedRect(cr, 6, H - 16, W - 12, 14, 7);
    paint(cr, kWood, 2);
    ellipse(cr, px, py, 13, 13);
    paint(cr, kBrass, 2);
    ellipse(cr, px, py, 4, 4);
    paintFlat(cr, darker(kBrass, 0.4));
}

// `part=pan rim=y`: the far half of the rim with the pan's inside, and the
// stem down to the post; `part=panfront`: the bowl under the near half of the
// rim. The front's top edge dips at most kRimRy under the rim line, so
// what stands in the pan shows from its feet up.
void pan(cairo_t* cr, const Entry& e) {
    const double W = e.width, H = e.height, cx = W / 2, rx = W / 2 - 4;
    const double rim = H - e.recipe.number("rim", H * 0.7);
    const double depth = std::min(e.recipe.number("depth", 30), H - rim - 8);
    if (e.recipe.value("part", "pan") == "pan") {
        roundedRect(cr, cx - 6, rim + depth - 4, 12, H - rim - depth + 4, 4);
        paint(cr, darker(kBrass, 0.15), 2);
        ellipse(cr, cx, rim, rx, kRimRy);
        paint(cr, darker(kBrass, 0.3), 2);
        return;
    }
    // Along the near half of the rim, then round the bowl's bottom.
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
    paint(cr, kBrass, 2);
    cairo_save(cr);
    cairo_translate(cr, cx, rim);
    cairo_scale(cr, rx, kRimRy);
    cairo_arc_negative(cr, 0, 0, 1, kPi, 0);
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
