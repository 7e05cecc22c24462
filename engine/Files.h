#pragma once
// A whole file read in one go, in large reads: the streams' character by
// character copies cost the web build tens of milliseconds a screen.
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// Nothing when the file cannot be opened or read (a folder, a failing disk).
std::optional<std::string> readFile(const std::string& path);

// Puts `bytes` in place of the file at `path`, whole or not at all: written
// to a temporary file of this call's own beside it, synced, given `mode`
// and renamed over it. Refused for a name holding a NUL byte and for
// anything but a regular file already there (a device, a folder). False
// with the reason in `error`, and then nothing new is left behind.
bool replaceFile(const std::string& path, std::string_view bytes, unsigned mode, std::string& error);

}  // namespace eng
