#pragma once
// A child who comes into a scene and waits there: a picture standing on its
// feet (anchor (0.5, 0)) that breathes, a little taller and back every
// second, and blinks through a closed-eyes overlay at its middle (the blink
// of kit/BlinkOverlay.h).
#include <string>

#include "engine/Geometry.h"

namespace eng {
class Node;
class Sprite;
}  // namespace eng

// The tall children's pictures ("W4_CONKid<n>_<pose>.png", 260 x 800): the
// child as drawn, in pixels from the picture's lower-left corner, the same
// for every look; the rest of the picture is clear.
inline constexpr eng::Rect kTallChildFigure{58, 0, 194, 490};

// Whether a point of the child's parent lies on `figure` of its picture.
bool onFigure(const eng::Node& child, eng::Rect figure, eng::Vec2 inParent);

struct ChildLook {
    float scale = 1;
    float breathScaleY = 1.01f;  // the vertical scale at the top of a breath
};

// The breath alone, for children who do not blink: at the look's scale, a
// little taller and back every second, for ever.
void startBreathing(eng::Node* child, const ChildLook& look = {});

// `picture` with its overlay `closedEyes`, added to `parent` at `at`, z.
eng::Sprite* addWaitingChild(eng::Node* parent, const std::string& picture,
                             const std::string& closedEyes, eng::Vec2 at, int z,
                             const ChildLook& look = {});
