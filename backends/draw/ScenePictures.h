#pragma once
// Every picture a scene may draw, hidden nodes included: what to decode
// before its first frame so that none of it is decoded in the middle of one.
#include <string>
#include <vector>

namespace eng {
class Node;
}

namespace win {

struct ScenePictures {
    std::vector<std::string> drawn;    // by the scene's nodes
    std::vector<std::string> stamped;  // into its render textures
};

ScenePictures scenePictures(const eng::Node* root);

}  // namespace win
