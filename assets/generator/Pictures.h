#pragma once
#include <string>

#include "assets/generator/Manifest.h"

namespace pack {

// Draws a picture entry and writes it to `out` (PNG, or JPEG for photos).
bool makePicture(const Entry& e, const std::string& out, std::string& error);

}  // namespace pack
