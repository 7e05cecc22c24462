#pragma once
// Process-wide state that outlives every scene. Plain variables: all game
// code runs on the engine's main thread.
#include <cstdint>

// Wide screen (long side / short side above 1.6); set once at launch.
extern bool isIphone5;
// Music switch of the home screen: 1 on, 0 off.
extern std::int32_t sound;
// The activity index (1..15) the grid chooser offers next.
extern std::int32_t Open2Level;

// Back to the start values, as in a fresh process (tests run many launches).
void resetGlobals();
