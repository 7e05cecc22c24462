#pragma once
// How each fruit character looks. The colour groups and shapes are part of
// the play: ids 2, 3, 4 are red, 6, 9, 12 blue, 17, 18, 20 purple; 18 is the
// purple kind of 15; 6 is round, 27 a triangle and 28 a square. Look-alikes
// among the ids an activity may show together carry a mark of their own, so
// that a child tells them apart at a glance: the blueberry its crown, the
// plum its slimmer shape and crease, the peach its cleft, the mango its
// blush, the coconut its three eyes.
#include <cairo.h>

#include "assets/generator/Paint.h"

namespace pack {

enum class FruitShape { Round, Apple, Pear, Oval, Plum, Lemon, Mango, Crescent, Berry, Cherry, Bunch, Crown, Spiky, Wedge, Cube };
// Drawn over the body: a star-shaped calyx in place of the stem (in the leaf
// colour), a cleft down one side, three eyes in place of the stem, or a
// blush in the spots colour over the upper right.
enum class FruitMark { None, Calyx, Crease, Eyes, Blush };
enum class FruitPart { Body, RestFace, ReactFace, ClosedEyes, Silhouette };

struct FruitLook {
    FruitShape shape;
    Rgb body, leaf, spots;
    int spotCount;
    bool striped;
    double faceU, faceV, faceSize;   // face centre and eye spacing, in the unit box
    FruitMark mark = FruitMark::None;
};

inline constexpr Rgb kSilhouette{0.23, 0.2, 0.32};

// Ids 1..28; anything else falls back to id 1.
const FruitLook& fruitLook(int id);
void drawFruitOn(cairo_t* cr, int id, double width, double height, FruitPart part);

}  // namespace pack
