#pragma once
// The game's own screens for the benchmarks: the game launched headless on
// the built pack, each screen built as the child would meet it, and a check
// that what is measured is the screen it names.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "app/GameLauncher.h"
#include "app/Globals.h"
#include "app/Helpers.h"
#include "backends/control/HeadlessRuntime.h"
#include "engine/Engine.h"
#include "host/HostOperations.h"
#include "host/Paths.h"
#include "kit/ActivityFrame.h"

namespace bench {

inline constexpr eng::Size kSurface{1024, 768};
inline constexpr double kFrame = 1.0 / 60;

// The game launched headless on the built pack, with a store of its own.
class Game {
public:
    explicit Game(eng::Size surface = kSurface) : store_(std::filesystem::temp_directory_path() /
                    ("pipfruit-draw-bench-" + std::to_string(::getpid()) + ".store")) {
        eng::resetEngine();
        resetGlobals();
        eng::setLogToStderr(false);
        eng::Assets::instance().setSearchPath({host::packFolder()});
        eng::Store::instance().open(store_.string());
        headless::RuntimeOptions options;
        options.launch = [] {
            gameStartEntry();
            gameLauncher()->applicationDidFinishLaunching();
        };
        options.seed = 7;
        options.surface = surface;
        hostSide_ = std::make_unique<host::HostOperations>();
        options.host = hostSide_.get();
        runtime_ = std::make_unique<headless::HeadlessRuntime>(options);
    }
    ~Game() {
        runtime_.reset();
        std::filesystem::remove(store_);
    }

    void step(double seconds) { runtime_->step(seconds); }
    void tap(eng::Vec2 at) {
        runtime_->touch(eng::TouchPhase::Began, at.x, at.y);
        runtime_->touch(eng::TouchPhase::Ended, at.x, at.y);
    }
    void touch(eng::TouchPhase phase, eng::Vec2 at) { runtime_->touch(phase, at.x, at.y); }
    void drag(eng::Vec2 from, eng::Vec2 to) {
        runtime_->touch(eng::TouchPhase::Began, from.x, from.y);
        step(kFrame);
        runtime_->touch(eng::TouchPhase::Moved, to.x, to.y);
        runtime_->touch(eng::TouchPhase::Ended, to.x, to.y);
    }
    void open(eng::Scene* scene) {
        replace(scene);
        step(kFrame);
    }
    static eng::Scene* scene() { return eng::Director::instance().runningScene(); }
    static eng::Node* layer() {
        eng::Scene* s = scene();
        return s && !s->children().empty() ? s->children().front() : nullptr;
    }

private:
    std::filesystem::path store_;
    std::unique_ptr<host::HostOperations> hostSide_;  // outlives the runtime that asks it
    std::unique_ptr<headless::HeadlessRuntime> runtime_;
};

// An activity a second and a half into its celebration: its nine emitters
// are full of confetti over everything else the screen shows.
template <class View>
void celebrating(Game& game) {
    game.open(View::createScene());
    game.step(1.0);
    if (auto* view = dynamic_cast<ActivityFrame*>(Game::layer())) view->view_cmplt();
    game.step(1.5);
}

struct Screen {
    const char* name;
    void (*build)(Game&);
};

// Every screen the drawing benchmarks draw.
std::span<const Screen> drawnScreens();

// Nodes and live particles of the running scene.
struct SceneCount {
    std::size_t nodes = 0, particles = 0;
};
SceneCount countScene();
// Empty when the running scene is the screen named, drawn whole: its layer
// runs (a row's name starts with the layer's class), every picture it asked
// for was there, and a celebration ("_celebrating" in its name) has its
// confetti flying.
std::string whatIsWrong(const Screen& screen);

}  // namespace bench
