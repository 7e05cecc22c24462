#include "app/GameLauncher.h"

#include <cstdio>
#include <memory>
#include <utility>

#include "app/Globals.h"
#include "engine/Audio.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Store.h"
#include "screens/Navigation.h"

namespace {

std::unique_ptr<GameLauncher> theLauncher;

constexpr float kFrameInterval = 1.0f / 60;
constexpr float kWideRatio = 1.6f;
constexpr eng::Size kDesignSize{1024, 768};

void logValue(const char* format, float value) {
    char line[64];
    std::snprintf(line, sizeof line, format, static_cast<double>(value));
    eng::log(eng::kLogDebug, "GameLauncher", line);
}

// Wide means the long side over the short side exceeds 1.6; 16:10 itself is
// not wide, so the single-precision ratio is compared with 1.6 in single
// precision too (1.6f is slightly above the double 1.6).
void classifyScreen(eng::Size surface) {
    const float w = surface.width;
    const float h = surface.height;
    if (w > h) {
        const float ratio = w / h;
        logValue("width = %f", w);
        logValue("height = %f", h);
        logValue("Ans = %f", ratio);
        if (ratio > kWideRatio) isIphone5 = true;
    } else if (h / w > kWideRatio) {
        isIphone5 = true;
    }
}

void writeFirstLaunchRecord() {
    eng::Store& store = eng::Store::instance();
    if (store.getBool("is_first_time_load")) return;
    store.setBool("is_first_time_load", true);
    const std::tm local = eng::localTime();
    store.setInt("FirstHour", local.tm_year);  // the year since 1900, despite the name
    store.setInt("FirstDate", local.tm_yday);
    store.setInt("FirstMail", 0);
    store.flush();
}

}  // namespace

SurfaceAttributes GameLauncher::surfaceAttributes() { return {}; }

bool GameLauncher::applicationDidFinishLaunching() {
    eng::Director& director = eng::Director::instance();
    director.setDisplayStats(false);
    director.setFrameInterval(kFrameInterval);
    classifyScreen(director.surfaceSize());
    director.setDesignSize(kDesignSize);
    writeFirstLaunchRecord();
    director.runWithScene(createHomeScene());
    return true;
}

void GameLauncher::applicationDidEnterBackground() {
    eng::Director::instance().stopAnimation();
    eng::Audio& audio = eng::Audio::instance();
    musicWasPlaying_ = !audio.musicFile().empty() && !audio.isMusicPaused();
    audio.pauseMusic();
}

void GameLauncher::applicationWillEnterForeground() {
    eng::Director::instance().startAnimation();
    if (sound != 0 && musicWasPlaying_) eng::Audio::instance().resumeMusic();
}

void gameStartEntry() {
    eng::log(eng::kLogDebug, "main", "gameStartEntry");
    // The earlier launcher, if any, goes only after the new one is in place.
    auto previous = std::exchange(theLauncher, std::make_unique<GameLauncher>());
}

GameLauncher* gameLauncher() { return theLauncher.get(); }

void hostVideoFinished() {}
void hostExitPopup() {}
