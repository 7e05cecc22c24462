#pragma once
// Where an activity takes a child's touch, beside what the child sees there:
// each thing that can be picked up or tapped and each place a dragged thing
// can land, with the rectangle that accepts it and the pictures it stands
// for. Tests hold the two against each other, so a rectangle that is only a
// stand-in for a picture cannot drift away from what is drawn.
#include <string>
#include <vector>

#include "engine/Geometry.h"

namespace eng {
class Node;
}

struct TouchArea {
    std::string name;                     // "car 1", "half 2": said by a failing check
    eng::Rect accepts;                    // in the activity layer's space
    std::vector<const eng::Node*> drawn;  // what a child aims at (their visible pictures)
    int touch = 0;                        // areas one touch chooses among share a number
};

using TouchMap = std::vector<TouchArea>;

// Numbers for TouchArea::touch: what a finger takes, where a held thing lands.
inline constexpr int kPickTouch = 1;
inline constexpr int kDropTouch = 2;

// The smallest rectangle round the boxes of `nodes`, in `space`'s coordinates.
eng::Rect boxAround(const std::vector<const eng::Node*>& nodes, const eng::Node& space);
