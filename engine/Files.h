#pragma once
// A whole file read in one go, in large reads: the streams' character by
// character copies cost the web build tens of milliseconds a screen.
#include <optional>
#include <string>

namespace eng {

// Nothing when the file cannot be opened or read (a folder, a failing disk).
std::optional<std::string> readFile(const std::string& path);

}  // namespace eng
