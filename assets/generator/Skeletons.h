#pragma once
// The home screen's five animals as skeletal characters in our format
// (docs/engine.md): an atlas picture, its region list, and the skeleton.
#include <optional>
#include <string>

namespace pack {

// Texts of "<Name>.json" and "<Name>.atlas"; nothing for an unknown animal.
std::optional<std::string> skeletonJson(const std::string& animal);
std::optional<std::string> atlasJson(const std::string& animal);
// The atlas picture's size for that animal (the manifest must record it).
std::optional<std::pair<int, int>> atlasSize(const std::string& animal);

}  // namespace pack
