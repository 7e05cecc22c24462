#pragma once
// Where a touch takes a group of fruits on its tray (Counting and Comparing):
// anywhere on the group's fruits as drawn, 10 units round them included,
// edges included. The spots are fractions across the fruits' box.
#include <vector>

#include "engine/Node.h"
#include "kit/TouchMap.h"

namespace countingtest {

struct GrabCase {
    eng::Vec2 across;  // 0..1 over the fruits' box
    eng::Vec2 beyond;  // then this far further, in the layer
    bool takes;
};
constexpr GrabCase kGrabs[] = {
    {{0.5f, 0.5f}, {0, 0}, true},  {{0, 0}, {-10, -10}, true}, {{1, 1}, {10, 10}, true},
    {{0, 1}, {-10, 10}, true},     {{1, 0.5f}, {11, 0}, false}, {{0, 0.5f}, {-11, 0}, false},
    {{0.5f, 1}, {0, 11}, false},   {{0.5f, 0}, {0, -11}, false},
};

// The point of `c` for the group on `tray`, in the tray's parent's space.
inline eng::Vec2 grabPoint(const eng::Node* tray, const GrabCase& c) {
    std::vector<const eng::Node*> fruits;
    for (const eng::Node* f : tray->children())
        if (f->isVisible()) fruits.push_back(f);
    const eng::Rect box = boxAround(fruits, *tray->parent());
    return eng::Vec2{box.minX() + c.across.x * box.size.width, box.minY() + c.across.y * box.size.height} + c.beyond;
}

}  // namespace countingtest
