#pragma once
// How each fruit character looks. The colour groups and shapes are part of
// the play: ids 2, 3, 4 are red, 6, 9, 12 blue, 17, 18, 20 purple; 18 is the
// purple kind of 15; 6 is round, 27 a triangle and 28 a square. Activities
// ask a child to tell any two kinds apart by their shadow alone, so every
// kind has an outline of its own (its build, how it leans, what grows from
// it: the blueberry's crown, the coconut's straw, the apricot's big leaf)
// and a main colour plainly unlike every other kind's.
#include <cairo.h>

#include "assets/generator/Paint.h"

namespace pack {

// Round is an ellipse of the look's radii standing on the unit box's floor.
enum class FruitShape {
    Round, Apple, Pear, Lemon, Lime, Mango, Crescent, Berry, Cherries, Sprig, Bunch, VineBunch, Crown,
    Spiky, Wedge, Cube, Heart, Teardrop, Egg, Kiwi
};
// What grows from the top in place of the plain stem and leaf (in the leaf
// colour): a star-shaped calyx, a drinking straw with the coconut's three
// eyes, a little crown, a curling tendril or one big leaf. Crease, Blush and
// Navel are drawn on the body: a cleft down one side, a blush over the upper
// right, an orange's navel in place of any stem.
enum class FruitMark { None, Calyx, Crease, Eyes, Blush, Crown, Tendril, BigLeaf, Navel };
enum class FruitPart { Body, RestFace, ReactFace, ClosedEyes, Silhouette };

struct FruitLook {
    FruitShape shape;
    Rgb body, leaf, spots;
    int spotCount;
    bool striped;
    double faceU, faceV, faceSize;   // face centre and eye spacing, in the unit box
    FruitMark mark = FruitMark::None;
    double rx = 0.44, ry = 0.42;     // a Round body's radii, in the unit box
    double tilt = 0;                 // the whole fruit leans by this (radians, clockwise)
};

inline constexpr Rgb kSilhouette{0.23, 0.2, 0.32};

// Ids 1..28; anything else falls back to id 1.
const FruitLook& fruitLook(int id);
void drawFruitOn(cairo_t* cr, int id, double width, double height, FruitPart part);

}  // namespace pack
