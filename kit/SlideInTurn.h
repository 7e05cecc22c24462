#pragma once
// Tools and characters come on one after the other: the k-th move (k from 0)
// waits stagger * k seconds, then slides its item to its place, eased
// back-out. A stagger of 0 moves them all together.
#include <vector>

#include "engine/Geometry.h"

namespace eng {
class Node;
}

struct Slide {
    eng::Node* item;
    eng::Vec2 to;
};

void slideInTurn(const std::vector<Slide>& moves, float stagger, float duration);
