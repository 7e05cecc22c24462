// The same screens in a real window, as the game runs there: a frame of the
// game, drawn and presented, 60 times a second for ten seconds. Counts the
// frames in the slowest second and the process's CPU per frame (every
// thread, as seen from outside). Registered only where a window can open.
#include <SDL2/SDL.h>
#include <time.h>

#include <algorithm>
#include <string>

#include "activities/ActivityIndex.h"
#include "backends/window/Presenter.h"
#include "bench/BenchCounters.h"
#include "bench/BenchFailure.h"
#include "bench/BenchScreens.h"
#include "screens/SubLevel2.h"

namespace bench {
namespace {

constexpr int kSeconds = 10;
constexpr int kFramesPerSecond = 60;

double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Half a second of the screen in the window before anything is measured: a
// new window's first presents are slow whatever it shows.
void settle(Game& game, win::Presenter& presenter) {
    for (int frame = 0; frame < kFramesPerSecond / 2; ++frame) {
        SDL_PumpEvents();
        game.step(kFrame);
        presenter.draw(Game::scene());
        presenter.present();
        SDL_Delay(static_cast<Uint32>(kFrame * 1000));
    }
}

void windowFrames(benchmark::State& state, const Screen* screen, win::Renderer renderer) {
    Game game;
    screen->build(game);
    if (const std::string wrong = whatIsWrong(*screen); !wrong.empty()) return fail(state, screen->name, wrong);
    win::WindowPtr window(SDL_CreateWindow("Pipfruit bench", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                           static_cast<int>(kSurface.width), static_cast<int>(kSurface.height), 0));
    win::RendererPtr sdl(window ? win::makeRenderer(window.get(), renderer) : nullptr);
    auto presenter = sdl ? win::makePresenter(sdl.get(), renderer, 48u << 20) : nullptr;
    if (!presenter) return fail(state, screen->name, std::string("no window: ") + SDL_GetError());

    const double tick = 1.0 / static_cast<double>(SDL_GetPerformanceFrequency());
    int slowestSecond = kFramesPerSecond * 2;
    double cpu = 0, longestWork = 0;
    settle(game, *presenter);
    for (auto _ : state) {
        const double cpuBefore = processCpuSeconds();
        const Uint64 start = SDL_GetPerformanceCounter();
        Uint64 secondStart = start;
        int framesThisSecond = 0;
        for (int frame = 0; frame < kSeconds * kFramesPerSecond; ++frame) {
            const Uint64 begin = SDL_GetPerformanceCounter();
            SDL_PumpEvents();
            game.step(kFrame);
            presenter->draw(Game::scene());
            presenter->present();
            const Uint64 end = SDL_GetPerformanceCounter();
            longestWork = std::max(longestWork, double(end - begin) * tick * 1000);
            if (double(end - secondStart) * tick >= 1) {
                slowestSecond = std::min(slowestSecond, framesThisSecond);
                framesThisSecond = 0;
                secondStart = end;
            }
            ++framesThisSecond;
            // Paced like the window: a frame every 1/60 s at most.
            const double due = double(begin - start) * tick + kFrame - double(end - start) * tick;
            const double next = kFrame - double(end - begin) * tick;
            if (std::min(due, next) > 0.001) SDL_Delay(static_cast<Uint32>(std::min(due, next) * 1000));
        }
        cpu += processCpuSeconds() - cpuBefore;
    }
    state.counters["frames_in_slowest_second"] = slowestSecond;
    state.counters["cpu_share"] = cpu / (kSeconds * static_cast<double>(state.iterations()));
    state.counters["work_ms_max"] = longestWork;
    report(state);
}

// A change of screen in the window, from a fresh start: the grid chooser
// (or, for index 0, the home screen) stands, the next screen is asked for,
// and the window goes on at 60 frames a second while the next screen's
// pictures are decoded, until it shows. The longest gap between two frames
// and the longest frame's work are what the child could feel.
void screenChange(benchmark::State& state, int index) {
    const ActivityEntry* entry = index > 0 ? activityEntry(index) : nullptr;
    const std::string name = entry ? entry->className : "SubLevel2";
    win::WindowPtr window(SDL_CreateWindow("Pipfruit bench", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                           static_cast<int>(kSurface.width), static_cast<int>(kSurface.height), 0));
    win::RendererPtr sdl(window ? win::makeRenderer(window.get(), win::Renderer::Own) : nullptr);
    auto presenter = sdl ? win::makePresenter(sdl.get(), win::Renderer::Own, 48u << 20) : nullptr;
    if (!presenter) return fail(state, name, std::string("no window: ") + SDL_GetError());
    const double tick = 1.0 / static_cast<double>(SDL_GetPerformanceFrequency());
    double longestGap = 0, longestWork = 0;
    int framesUntilShown = 0;
    for (auto _ : state) {
        Game game;
        auto& director = eng::Director::instance();
        director.setSceneGate([&](eng::Scene* next) { return presenter->readyFor(next); });
        if (entry) game.open(SubLevel2::createScene());
        game.step(2.0);
        settle(game, *presenter);
        replace(entry ? entry->factory() : SubLevel2::createScene());
        Uint64 last = SDL_GetPerformanceCounter();
        for (int frame = 0; frame < kFramesPerSecond; ++frame) {
            const Uint64 begin = SDL_GetPerformanceCounter();
            SDL_PumpEvents();
            game.step(kFrame);
            presenter->draw(Game::scene());
            presenter->present();
            const Uint64 end = SDL_GetPerformanceCounter();
            longestWork = std::max(longestWork, double(end - begin) * tick * 1000);
            longestGap = std::max(longestGap, double(end - last) * tick * 1000);
            last = end;
            if (!Game::layer() || Game::layer()->className() != name) ++framesUntilShown;
            const double spare = kFrame - double(end - begin) * tick;
            if (spare > 0.001) SDL_Delay(static_cast<Uint32>(spare * 1000));
        }
        if (const auto* layer = Game::layer(); !layer || layer->className() != name)
            return fail(state, name, "never shown");
        director.setSceneGate(nullptr);
    }
    state.counters["longest_gap_ms"] = longestGap;
    state.counters["work_ms_max"] = longestWork;
    state.counters["frames_until_shown"] = framesUntilShown;
}

const bool kRegistered = [] {
    std::string why;
    if (!win::displayAvailable(why)) return false;
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    for (const Screen& screen : drawnScreens()) {
        for (const auto& [name, renderer] : {std::pair{"own", win::Renderer::Own}, {"gpu", win::Renderer::Gpu}}) {
            benchmark::RegisterBenchmark(("BM_WindowFrames/" + std::string(name) + "/" + screen.name).c_str(),
                                         windowFrames, &screen, renderer)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime()
                ->Iterations(1);
        }
    }
    for (int index = 0; index <= kActivityCount; ++index) {
        const ActivityEntry* entry = index > 0 ? activityEntry(index) : nullptr;
        if (index > 0 && !entry->factory) continue;
        benchmark::RegisterBenchmark(
            ("BM_ScreenChange/" + std::string(entry ? entry->name : "SubLevel2")).c_str(), screenChange, index)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(1);
    }
    return true;
}();

}  // namespace
}  // namespace bench
