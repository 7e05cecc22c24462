/*
 * Keeps the draw of a pace apart from the hopping, so a caller can store one pace and reuse it.
 */
#include "kit/IdleHops.h"

#include <utility>

#include "engine/Actions.h"
#include "engine/Node.h"
#include "engine/Random.h"

namespace {
constexpr double kShortestPace = 1.8;
}

float idleHopPace(float spread) {
    // Dividing by 2^32 - 1 lets u reach 1, so a spread of 1.2 gives 1.8 to 3 s.
    const double u = static_cast<double>(eng::deviceRandom()) / 4294967295.0;
    return static_cast<float>(kShortestPace + static_cast<double>(spread) * u);
}

void keepHopping(eng::Node* timer, float pace, std::function<void()> hop) {
    using namespace eng::act;
    timer->runAction(repeatForever(sequence({call(std::move(hop)), delay(pace)})));
}
