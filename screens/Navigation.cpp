/*
 * Asks the host again on each call which chooser it prefers; createChooserScene builds that scene
 * at once, while openChooser hands its name and factory to replaceWhenReady.
 */
#include "screens/Navigation.h"

#include "app/Helpers.h"
#include "app/HostBridge.h"
#include "screens/LevelScreen3.h"
#include "screens/MainScreen.h"
#include "screens/SubLevel2.h"

eng::Scene* createChooserScene() {
    return hostbridge::oldSelectionLv() ? LevelScreen3::createScene() : SubLevel2::createScene();
}

void openChooser() {
    if (hostbridge::oldSelectionLv())
        replaceWhenReady("LevelScreen3", &LevelScreen3::createScene);
    else
        replaceWhenReady("SubLevel2", &SubLevel2::createScene);
}

eng::Scene* createHomeScene() { return MainScreen::createScene(); }
