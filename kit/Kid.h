#pragma once
// The children who come into the kitchen and the shops: each one blinks, a
// closed-eyes picture over its middle shown for 0.2 s after every 2 or 3 s
// (one random bit per child), and breathes, its height swelling a little
// and back, half a second each way, forever.
#include <string>

namespace eng {
class Sprite;
}

// Adds `eyesPicture` at the middle of `kid`'s picture, at z `eyesZ`, and
// starts it blinking; returns it.
eng::Sprite* addBlinkingEyes(eng::Sprite* kid, const std::string& eyesPicture, int eyesZ);

// Breathes from (scale, scale) to (scale, swellScaleY) and back, forever.
void breathe(eng::Sprite* kid, float scale, float swellScaleY);
