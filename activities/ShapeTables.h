#pragma once
// Where the tracing activity is touched: the valve that starts the water,
// and the trolley a picked fruit is dropped on.
#include "engine/Geometry.h"

namespace tracing {

constexpr eng::Vec2 kValveSpot{975.64f, 137.48f};
constexpr eng::Vec2 kDropSpot{302, 159};

}  // namespace tracing
