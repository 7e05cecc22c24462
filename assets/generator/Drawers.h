#pragma once
// Every picture recipe of the manifest names one of these drawers. A drawer
// paints the whole canvas (entry.width x entry.height, cairo pixels, y down).
#include <cairo.h>

#include "assets/generator/Manifest.h"
#include "assets/generator/Paint.h"

namespace pack {

using Drawer = void (*)(cairo_t*, const Entry&);
Drawer findDrawer(const std::string& recipeName);

// The colour the recipe gives under `key` ("rrggbb"), or `fallback` when it gives none.
inline Rgb colorArg(const Entry& e, const char* key, const char* fallback) {
    return hex(e.recipe.value(key, fallback));
}

// Fruits.cpp
void drawFruit(cairo_t*, const Entry&);
void drawPuzzle(cairo_t*, const Entry&);
void drawDressUpCharacter(cairo_t*, const Entry&);
// People.cpp
void drawKid(cairo_t*, const Entry&);
// Props.cpp
void drawButton(cairo_t*, const Entry&);
void drawDot(cairo_t*, const Entry&);
void drawHand(cairo_t*, const Entry&);
void drawShadow(cairo_t*, const Entry&);
void drawCloud(cairo_t*, const Entry&);
void drawBlank(cairo_t*, const Entry&);
void drawShape(cairo_t*, const Entry&);
void drawBubble(cairo_t*, const Entry&);
void drawNumber(cairo_t*, const Entry&);
void drawWheel(cairo_t*, const Entry&);
void drawTitle(cairo_t*, const Entry&);
void drawIcon(cairo_t*, const Entry&);
void drawSpark(cairo_t*, const Entry&);
void drawBush(cairo_t*, const Entry&);
void drawCrate(cairo_t*, const Entry&);
void drawPanel(cairo_t*, const Entry&);
void drawArrow(cairo_t*, const Entry&);
void drawLight(cairo_t*, const Entry&);
void drawAccessory(cairo_t*, const Entry&);
void drawStone(cairo_t*, const Entry&);
// Vehicles.cpp
void drawCar(cairo_t*, const Entry&);
void drawTrolley(cairo_t*, const Entry&);
void drawShop(cairo_t*, const Entry&);
void drawHelicopter(cairo_t*, const Entry&);
// Water.cpp
void drawWater(cairo_t*, const Entry&);
// Kitchen.cpp
void drawKitchen(cairo_t*, const Entry&);
// Shell.cpp
void drawTile(cairo_t*, const Entry&);
void drawBoard(cairo_t*, const Entry&);
// Scenes.cpp
void drawHideScenery(cairo_t*, const Entry&);
void drawScene(cairo_t*, const Entry&);
// Balance.cpp
void drawBalance(cairo_t*, const Entry&);
// Skeletons.cpp
void drawAtlasPicture(cairo_t*, const Entry&);

}  // namespace pack
