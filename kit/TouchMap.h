#pragma once
// Where an activity takes a child's touch, beside what the child sees there:
// each thing that can be picked up or tapped and each place a dragged thing
// can land, with the test that accepts it and the pictures it stands for.
// Tests hold the two against each other, so an accepting area that is only a
// stand-in for a picture cannot drift away from what is drawn.
#include <functional>
#include <string>
#include <vector>

#include "engine/Geometry.h"

namespace eng {
class Node;
}

struct TouchArea {
    std::string name;                       // "car 1", "half 2": said by a failing check
    std::function<bool(eng::Vec2)> takes;   // a point of the activity layer's space
    std::vector<const eng::Node*> drawn;    // what a child aims at (their visible pictures)
    int touch = 0;                          // areas one touch chooses among share a number
    // When the thing is only part of a picture (half a card), the part of
    // the layer it is; empty: all of the pictures.
    eng::Rect drawnPart{};
};

using TouchMap = std::vector<TouchArea>;

// Numbers for TouchArea::touch: what a finger takes, where a held thing lands.
inline constexpr int kPickTouch = 1;
inline constexpr int kDropTouch = 2;

// How far round a drawn thing a touch or a drop still counts: a finger's edge.
inline constexpr float kFingerMargin = 10;

// An area that is a rectangle of the layer.
TouchArea rectArea(std::string name, eng::Rect accepts, std::vector<const eng::Node*> drawn, int touch);
// A picture that takes a touch on its own box, in `space`'s coordinates.
TouchArea pictureArea(std::string name, const eng::Node& picture, const eng::Node& space, int touch);

// The smallest rectangle round the boxes of `nodes`, in `space`'s coordinates,
// grown by `margin` on every side.
eng::Rect boxAround(const std::vector<const eng::Node*>& nodes, const eng::Node& space, float margin = 0);
