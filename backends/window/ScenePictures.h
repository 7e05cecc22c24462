#pragma once
// Every picture a scene may draw, hidden nodes included: what to decode
// before its first frame so that none of it is decoded in the middle of one.
#include <string>
#include <vector>

namespace eng {
class Node;
}

namespace win {

std::vector<std::string> scenePictures(const eng::Node* root);

}  // namespace win
