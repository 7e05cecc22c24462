#pragma once
// A yes-or-no question about the machine asked in a child process: what
// answering it loads and keeps (a graphics driver, SDL's D-Bus link) goes
// away with the child instead of staying in the game.
#include <functional>

namespace win {

// The child's answer; false when it crashes or takes longer than waitMs.
bool askInAChild(const std::function<bool()>& question, int waitMs);

}  // namespace win
