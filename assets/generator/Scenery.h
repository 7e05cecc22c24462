#pragma once
// Helpers for backgrounds, in design units: the picture's lower-left corner
// stands at design (ox, oy), and X / Y turn design points into pixels. A
// background wider than the design area (bleed for wide screens) keeps its
// scene where it stands; what repeats across it (stripes, hills, flowers,
// flags) repeats on into the bleed.
#include <cairo.h>

#include "assets/generator/Paint.h"

namespace pack {

struct Stage {
    double W, H, ox, oy;
    double X(double x) const { return x - ox; }
    double Y(double y) const { return H - (y - oy); }
    double left() const { return ox; }        // the picture's edges, in design x
    double right() const { return ox + W; }

    void sky(cairo_t* cr, Rgb top, Rgb bottom) const;
    void wall(cairo_t* cr, Rgb a, Rgb b) const;              // striped wallpaper
    void ground(cairo_t* cr, double top, Rgb c) const;       // everything below design y `top`
    void hills(cairo_t* cr, double top, Rgb c, double phase) const;
    void sun(cairo_t* cr, double x, double y, double r) const;
    void flowers(cairo_t* cr, double y, int count) const;   // `count` across the design area
    void tree(cairo_t* cr, double x, double y, double r) const;
    void window(cairo_t* cr, double x, double y, double w, double h) const;  // centre, size
    void garland(cairo_t* cr, double y) const;
    void awning(cairo_t* cr, double bottom) const;
    void magnets(cairo_t* cr, double x, double y) const;
};

}  // namespace pack
