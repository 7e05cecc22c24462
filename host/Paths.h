#pragma once
// Where the program finds its pack and keeps the user's files.
#include <string>
#include <vector>

namespace host {

// $XDG_DATA_HOME/pipfruit, or ~/.local/share/pipfruit.
std::string userDataFolder();

// Where the pack is looked for, in order: $PIPFRUIT_PACK alone when it is
// set; otherwise where an install puts it (../share/pipfruit/pack from the
// program's folder), beside the program (pack/), then the build's own.
std::vector<std::string> packCandidates();
// Whether a folder holds the game's pack: its home screen's play button at least.
bool isPack(const std::string& folder);
// The first candidate that is a pack; empty when none is.
std::string packFolder();

}  // namespace host
