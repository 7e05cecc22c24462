#pragma once
// Where the comparing activity takes a dropped group: the right pan.
#include "engine/Geometry.h"

namespace comparing {

constexpr eng::Vec2 kRightPan{410, 515};  // the hint's end and the sparkle

}  // namespace comparing
