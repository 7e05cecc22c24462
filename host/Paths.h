#pragma once
// Where the program finds its pack and keeps the user's files.
#include <string>

namespace host {

// $XDG_DATA_HOME/pipfruit, or ~/.local/share/pipfruit.
std::string userDataFolder();
// The built-in asset pack: $PIPFRUIT_PACK, or the folder the build made.
std::string packFolder();

}  // namespace host
