#pragma once
// The node tree as the control protocol shows it: one JSON object a node,
// children in drawing order.
#include <nlohmann/json.hpp>

namespace eng { class Node; }

namespace headless {

nlohmann::json dumpTree(const eng::Node& node);

// A float as the double its shortest decimal form names: 0.3f shows as 0.3,
// not 0.30000001192092896, so bots can compare with the values they know.
double plainNumber(float value);

}  // namespace headless
