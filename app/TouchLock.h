#pragma once
// The game-wide touch lock behind every screen's HoldTouchOFF, DisableTouch
// and EnableTouch. The engine's one event dispatcher carries every touch and
// key, so switching it off silences the whole game, back key included. Each
// layer owns its own pending re-enable: a later hold on the same layer
// replaces the earlier one, so the latest call decides when input returns.
namespace eng {
class Node;
}

namespace touchlock {

// Input off now, back on after `seconds` (scheduled on `owner`).
void hold(eng::Node& owner, float seconds);
void disable();
void enable();

}  // namespace touchlock
