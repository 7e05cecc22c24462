#pragma once
// A cloud "MS_Cloud1.png" drifts from beyond the right edge of the sky to
// beyond the left one and then goes away; a new one sets out every few
// seconds, each at its own heights (Shapes, Colours).
#include <functional>

namespace eng {
class Node;
class Sprite;
}  // namespace eng

struct CloudDrift {
    float every;    // seconds between two clouds setting out
    float seconds;  // one crossing
    int z;
};

// One cloud on `parent`, already on its way.
eng::Sprite* driftCloud(eng::Node* parent, const CloudDrift& drift);
// `parent` runs forever {wait drift.every; launch()}; launch is the
// activity's cloud effect, which calls driftCloud.
void keepCloudsComing(eng::Node* parent, const CloudDrift& drift, std::function<void()> launch);
