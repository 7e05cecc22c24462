#include "backends/window/Window.h"

#include <SDL.h>
#include <SDL_image.h>

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>

#include "backends/draw/FrameStats.h"
#include "backends/draw/Viewport.h"
#include "backends/window/InAChild.h"
#include "backends/window/Presenter.h"
#include "backends/window/SdlHandles.h"
#include "backends/window/WindowInput.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Pictures.h"

namespace win {

namespace {

constexpr float kLongestFrame = 1.0f / 15;  // slower machines slow the game down instead
constexpr int kDefaultWidth = 1024, kDefaultHeight = 768;
constexpr Uint32 kBackgroundWaitMs = 100;
constexpr int kOwnMappingBytes = 256 * 1024;

// Video is up only while a window may open: from here to the end of the run.
class Video {
public:
    Video() : up_(SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        if (!up_) why_ = SDL_GetError();
    }
    ~Video() {
        if (up_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    Video(const Video&) = delete;
    Video& operator=(const Video&) = delete;
    bool up() const { return up_; }
    const std::string& why() const { return why_; }

private:
    bool up_;
    std::string why_;
};

// Room the window manager's frame and title bar take around the window.
constexpr int kFrameWidth = 16, kFrameHeight = 64;

bool set(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

// The first window's size: the surface's, scaled down to the screen's usable
// room when it is larger.
SDL_Point firstWindowSize(eng::Size surface) {
    SDL_Rect room{};
    eng::Size shown = surface;
    if (SDL_GetDisplayUsableBounds(0, &room) == 0 && room.w > kFrameWidth && room.h > kFrameHeight)
        shown = fitInside(surface, {float(room.w - kFrameWidth), float(room.h - kFrameHeight)});
    return {static_cast<int>(std::lround(shown.width)), static_cast<int>(std::lround(shown.height))};
}

void setIcon(SDL_Window* window, const std::string& file) {
    if (file.empty()) return;
    const std::optional<std::string> path = eng::Assets::instance().resolve(file);
    SurfacePtr icon(path ? IMG_Load(path->c_str()) : nullptr);
    if (icon) SDL_SetWindowIcon(window, icon.get());
    else eng::log(eng::kLogWarn, "window", "no window icon " + file);
}

void toggleFullScreen(SDL_Window* window) {
    const bool full = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN;
    if (SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        eng::log(eng::kLogWarn, "window", std::string("cannot change full screen: ") + SDL_GetError());
}

}  // namespace

bool displayAvailable(std::string& why) {
#if defined(__linux__) && !defined(__ANDROID__)
    if (!set("DISPLAY") && !set("WAYLAND_DISPLAY")) {
        why = "DISPLAY and WAYLAND_DISPLAY are unset";
        return false;
    }
#endif
    // Drivers that show nothing, asked for or picked by SDL itself.
    auto shows = [&why](const char* driver) {
        if (!driver || (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0))
            return true;
        why = std::string("the SDL video driver is ") + driver;
        return false;
    };
    if (!shows(std::getenv("SDL_VIDEODRIVER"))) return false;
#if defined(__linux__) && !defined(__ANDROID__)
    // Ask the display named, and only it: a driver SDL falls back to would
    // hide that the display does not answer.
    if (!set("SDL_VIDEODRIVER")) {
        constexpr int kWaitMs = 5000;  // a display that hangs does not answer
        const bool x11 = set("DISPLAY");
        const char* variable = x11 ? "DISPLAY" : "WAYLAND_DISPLAY";
        const char* driver = x11 ? "x11" : "wayland";
        const bool answers = askInAChild(
            [driver] {
                SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
                return Video().up();
            },
            kWaitMs);
        if (answers) return true;
        why = std::string("the display ") + std::getenv(variable) + " (" + variable + ") does not answer";
        return false;
    }
#endif
    Video video;
    if (!video.up()) {
        why = video.why();
        return false;
    }
    return shows(SDL_GetCurrentVideoDriver());
}

int runWindow(const WindowSettings& settings, const Lifecycle& lifecycle, const std::function<void()>& launch) {
#if defined(__GLIBC__)
    // Decoded pictures come and go in blocks of megabytes: a fixed threshold
    // keeps each in its own mapping, handed back to the system when the
    // budget lets it go, instead of glibc raising the threshold and keeping
    // them in a heap that never shrinks.
    mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
#endif
    const Renderer settled = settleRenderer(settings.renderer);
    Video video;
    if (!video.up()) {
        eng::log(eng::kLogError, "window", "cannot open a window: " + video.why());
        return 1;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");  // the mouse is a touch already

    const eng::Size surface = settings.surface.width > 0 && settings.surface.height > 0
                                  ? settings.surface
                                  : eng::Size{float(kDefaultWidth), float(kDefaultHeight)};
    const SDL_Point size = firstWindowSize(surface);
    const Uint32 flags = SDL_WINDOW_RESIZABLE | (settings.fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    WindowPtr window(SDL_CreateWindow("Pipfruit", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      size.x, size.y, flags));
    RendererPtr renderer(window ? makeRenderer(window.get(), settled) : nullptr);
    std::unique_ptr<Presenter> presenter =
        renderer ? makePresenter(renderer.get(), settled, settings.pictureBudgetMiB << 20) : nullptr;
    if (!presenter) {
        eng::log(eng::kLogError, "window", std::string("cannot open a window: ") + SDL_GetError());
        return 1;
    }

    setIcon(window.get(), settings.icon);

    // The game is laid out once, for the surface asked for; whatever size
    // the window takes, it keeps that shape.
    auto& director = eng::Director::instance();
    director.setSurfaceSize(surface);
    presenter->setLayout(surface);

    bool drew = false;
    director.setDrawer([&](eng::Scene* scene) {
        presenter->draw(scene);
        drew = true;
    });
    // The next screen waits, while this one goes on, until its pictures are decoded.
    director.setSceneGate([&](eng::Scene* next) { return presenter->readyFor(next); });
    if (launch) launch();

    std::optional<FrameStats> stats;
    if (settings.stats) stats.emplace(std::cerr, presenter->name());
    WindowInput input(lifecycle);
    int shownWidth = 0, shownHeight = 0;
    SDL_GetWindowSize(window.get(), &shownWidth, &shownHeight);
    input.setWindowSize({float(shownWidth), float(shownHeight)});
    const double ticksPerSecond = double(SDL_GetPerformanceFrequency());
    auto seconds = [ticksPerSecond](Uint64 ticks) { return double(ticks) / ticksPerSecond; };
    Uint64 last = SDL_GetPerformanceCounter();
    while (!input.quitRequested()) {
        SDL_Event event;
        // Nothing to show while away: wait for events instead of spinning.
        if (input.inBackground() && SDL_WaitEventTimeout(&event, kBackgroundWaitMs)) {
            input.handle(event);
        }
        while (SDL_PollEvent(&event)) input.handle(event);
        if (input.takeFullScreenToggle()) toggleFullScreen(window.get());

        const Uint64 now = SDL_GetPerformanceCounter();
        const float dt = std::min(float(seconds(now - last)), kLongestFrame);
        last = now;
        drew = false;
        director.mainLoop(dt);
        if (drew) presenter->present();

        const Uint64 done = SDL_GetPerformanceCounter();
        if (stats && drew) stats->frame(seconds(done), seconds(done - now) * 1000);
        if (stats) stats->tick(seconds(done));
        // Without vsync, keep to the frame interval.
        const double spare = director.frameInterval() - seconds(done - now);
        if (spare > 0.001) SDL_Delay(static_cast<Uint32>(spare * 1000));
    }
    if (stats) stats->finish(seconds(SDL_GetPerformanceCounter()));
    director.setSceneGate(nullptr);
    director.setDrawer(nullptr);
    return 0;
}

}  // namespace win
