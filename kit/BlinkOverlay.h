#pragma once
// Picture characters (the children, the dress-up fruits) blink by an overlay:
// their closed eyes drawn on a copy of the character's canvas, laid over its
// middle. It shows for 0.2 s after every 2 or 3 s open, the pace drawn once
// per character from one random bit.
#include <string>

namespace eng {
class Node;
class Sprite;
}  // namespace eng

// Adds `file` over the middle of `character` at local z and starts the blink.
eng::Sprite* addBlinkOverlay(eng::Node* character, const std::string& file, int z);

// The blink alone, on an overlay already in place: hidden for `open`
// seconds, shown for 0.2 s, for ever.
void startBlink(eng::Node* eyes, float open);
