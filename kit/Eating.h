#pragma once
// A child eats what it was handed: the munching loop plays while the food
// shrinks to nothing, then the loop stops and `swallowed` runs (the child's
// own pictures, the sparkle, the dot are the activity's). The timing runs on
// the food itself, which nobody touches once it is eaten.
#include <functional>

namespace eng {
class Node;
}

class LoopingSound;

void eatUp(LoopingSound& munching, eng::Node* food, float seconds, std::function<void()> swallowed);
