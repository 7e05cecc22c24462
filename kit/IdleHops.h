#pragma once
// Fruits that hop now and then while they wait, each group at its own pace,
// drawn once and kept for the whole play (Counting's trays, Sizes' car and
// helicopter seats).
#include <functional>

namespace eng {
class Node;
}

// 1.8 + spread x u seconds, u uniform in [0, 1] from the device's 32-bit source.
float idleHopPace(float spread);

// `timer` runs forever {hop(); wait pace}: the first hop comes at once.
void keepHopping(eng::Node* timer, float pace, std::function<void()> hop);
