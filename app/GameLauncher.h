#pragma once
// The game's entry into the engine: the one application object.

struct SurfaceAttributes {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8, multisampling = 0;
};

class GameLauncher {
public:
    // The rendering surface the game asks for. No backend asks for it today:
    // the window leaves its surface to SDL, and the headless runs and the web
    // page draw through our own rasteriser.
    static SurfaceAttributes surfaceAttributes();
    // Launch finished: frame interval, wide-screen flag, design area,
    // first-launch record, home screen. Always true.
    bool applicationDidFinishLaunching();
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();

private:
    // Music that something had paused on purpose (a dance with its own
    // track) stays paused on the return.
    bool musicWasPlaying_ = false;
};

// The library start entry the host calls when it loads the game: logs one
// line and replaces the process-wide GameLauncher with a new one.
void gameStartEntry();
GameLauncher* gameLauncher();

// The two notifications a host may send (a video player finished, an exit
// pop-up); the game accepts and ignores them. No host sends them today: the
// control protocol has no message for them and the window and the web page
// have no video player or pop-up.
void hostVideoFinished();
void hostExitPopup();
