#pragma once
// The scenes every way back leads to.

namespace eng {
class Scene;
}

// The chooser the host prefers right now ("oldSelectionLv"): the board
// chooser when it answers true, the grid chooser otherwise.
eng::Scene* createChooserScene();
// Replaces the running scene with that chooser once its files are here.
void openChooser();
// The home screen.
eng::Scene* createHomeScene();
