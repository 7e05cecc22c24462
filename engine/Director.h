#pragma once
// The director owns the running scene and runs the frame loop.
#include <functional>
#include <string>

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace eng {

class Scene;

class Director {
public:
    static Director& instance();

    // The device surface in pixels and the design area it is mapped onto by
    // exact fit.
    void setSurfaceSize(Size pixels) { surface_ = pixels; }
    Size surfaceSize() const { return surface_; }
    void setDesignSize(Size design) { design_ = design; }
    Size designSize() const { return design_; }
    Size winSize() const { return design_; }
    // Window pixel (origin top left) -> design units (origin lower left).
    Vec2 surfaceToDesign(Vec2 pixel) const;

    void setFrameInterval(float seconds) { interval_ = seconds; }
    float frameInterval() const { return interval_; }
    void setDisplayStats(bool on) { stats_ = on; }
    bool displayStats() const { return stats_; }
    // Stopped animation: frames do nothing until it starts again.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }

    // The first scene runs at once; later ones replace the running scene at
    // the start of the next frame, when the old tree is destroyed.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    Scene* runningScene() const { return running_.get(); }
    bool hasPendingScene() const { return static_cast<bool>(next_); }
    // Called whenever a new scene starts running (for traces and checks).
    void setSceneObserver(std::function<void(Scene*)> fn) { onScene_ = std::move(fn); }
    // Asked at the start of each frame while a replacement is pending: false
    // keeps the running scene one more frame (the next scene's pictures are
    // decoded meanwhile, by the window or the page). None: replacements are
    // never held.
    void setSceneGate(std::function<bool(Scene* next)> fn) { gate_ = std::move(fn); }
    // A scene built only once the files `screen` needs are here, checked at
    // the start of each frame; at once where no check is set (files on disk).
    // A later replacement of either kind drops one still waiting.
    void replaceSceneWhenReady(std::string screen, std::function<Scene*()> build);
    // Whether the files a screen needs are here (a host whose files come over
    // a network; it may send for them when asked).
    void setFilesCheck(std::function<bool(const std::string& screen)> fn) { filesCheck_ = std::move(fn); }
    bool isWaitingForFiles() const { return static_cast<bool>(build_); }

    // One frame of dt seconds: pending replacement, scheduler, actions,
    // autorelease pool, then the drawer (if any).
    void mainLoop(float dt);
    void setDrawer(std::function<void(Scene*)> fn) { drawer_ = std::move(fn); }
    double time() const { return time_; }            // seconds of frames run
    unsigned long long frames() const { return frames_; }

    // Ends the running scene and drops everything (tests and shutdown).
    void reset();

private:
    void applyPendingScene();
    void buildWhenReady();

    Size surface_{1024, 768};
    Size design_{1024, 768};
    float interval_ = 1.0f / 60;
    bool stats_ = false;
    bool animating_ = true;
    RefPtr<Scene> running_;
    RefPtr<Scene> next_;
    std::function<void(Scene*)> onScene_;
    std::function<bool(Scene*)> gate_;
    std::function<bool(const std::string&)> filesCheck_;
    std::string awaitedScreen_;
    std::function<Scene*()> build_;  // waiting for awaitedScreen_'s files
    std::function<void(Scene*)> drawer_;
    double time_ = 0;
    unsigned long long frames_ = 0;
};

}  // namespace eng
