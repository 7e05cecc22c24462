#pragma once
// How each fruit character looks. The colour groups and shapes are part of
// the play: ids 2, 3, 4 are red, 6, 9, 12 blue, 17, 18, 20 purple; 18 is the
// purple kind of 15; 6 is round, 27 a triangle and 28 a square.
#include <cairo.h>

#include "Paint.h"

namespace pack {

enum class FruitShape { Round, Apple, Pear, Oval, Lemon, Crescent, Berry, Cherry, Bunch, Crown, Spiky, Wedge, Cube };
enum class FruitPart { Body, RestFace, ReactFace, ClosedEyes, Silhouette };

struct FruitLook {
    FruitShape shape;
    Rgb body, leaf, spots;
    int spotCount;
    bool striped;
    double faceU, faceV, faceSize;   // face centre and eye spacing, in the unit box
};

inline constexpr Rgb kSilhouette{0.23, 0.2, 0.32};

// Ids 1..28; anything else falls back to id 1.
const FruitLook& fruitLook(int id);
void drawFruitOn(cairo_t* cr, int id, double width, double height, FruitPart part);

}  // namespace pack
