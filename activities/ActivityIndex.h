#pragma once
// The game's fixed order of activities: index 1..15 -> its scene. Both
// choosers, the analytics event "Level_3_%d" and Open2Level use these indexes.

namespace eng {
class Scene;
}

using SceneFactory = eng::Scene* (*)();

struct ActivityEntry {
    int index;              // its place in the game order, 1..15
    const char* name;       // the one short name its tests and tables go by
    const char* className;  // the activity layer's class
    SceneFactory factory;   // nullptr while the activity is not built yet
};

constexpr int kActivityCount = 15;

// The entry of activity `index`; nullptr outside 1..15.
const ActivityEntry* activityEntry(int index);

// Replaces the running scene with activity `index`. False, and nothing
// happens, for an index outside 1..15 or an activity not built yet.
bool openActivity(int index);
