#pragma once
// Particle descriptions in our property-list format (docs/engine.md).
#include <optional>
#include <string>

#include "assets/generator/Manifest.h"

namespace pack {

// The plist text for a recipe "emitter preset=<name> texture=<picture> ...";
// nothing (with the reason) for an unknown preset.
std::optional<std::string> particlePlist(const Recipe& r, std::string& error);

}  // namespace pack
