#pragma once
// The node tree as the control protocol shows it: one JSON object a node,
// children in drawing order.
#include <nlohmann/json.hpp>

namespace eng { class Node; }

namespace headless {

nlohmann::json dumpTree(const eng::Node& node);

}  // namespace headless
