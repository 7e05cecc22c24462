// The drawing benchmarks in the browser, on the page's one thread. Each of
// the desktop benchmark's screens is built the same way, then
//  - drawn as it stands, as the desktop's BM_DrawScreen draws it, and
//  - played on for a few seconds, one frame on each of the browser's
//    frames: the game moved on 1/60 s, drawn, and put on the canvas, as the
//    game's page does.
// Each screen's figures reach the page (bench.html) as one JSON row, read by
// bench/web/frames.mjs.
#include <emscripten.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "backends/web/CanvasFrame.h"
#include "bench/BenchScreens.h"

namespace {

constexpr int kStillDraws = 200;
constexpr double kLiveSeconds = 3;

EM_JS(double, jsNowMs, (), { return performance.now(); });
EM_JS(void, jsRow, (const char* row), { pipfruitBench.row(UTF8ToString(row)); });
EM_JS(void, jsFinished, (), { pipfruitBench.finish(); });

nlohmann::json spread(std::vector<double> ms) {
    if (ms.empty()) return nullptr;
    std::sort(ms.begin(), ms.end());
    const auto at = [&](double q) {
        return ms[std::min(ms.size() - 1, static_cast<std::size_t>(q * ms.size()))];
    };
    return {{"median", at(0.5)}, {"p95", at(0.95)}};
}

struct Run {
    std::vector<const bench::Screen*> screens;
    std::size_t next = 0;
    eng::Size surface;
    std::unique_ptr<bench::Game> game;
    std::unique_ptr<web::CanvasFrame> canvas;  // goes before the game's pictures
    nlohmann::json row;
    std::vector<double> updateMs, drawMs, showMs, frameMs;
    double liveSince = 0;
};

Run& run() {
    static Run r;
    return r;
}

void endScreen(Run& r) {
    r.canvas.reset();
    r.game.reset();
    jsRow(r.row.dump().c_str());
}

// Builds the next screen and times its still draws; false when none is left.
bool beginScreen(Run& r) {
    if (r.next == r.screens.size()) return false;
    const bench::Screen& screen = *r.screens[r.next++];
    r.row = {{"name", screen.name}, {"width", r.surface.width}, {"height", r.surface.height}};
    r.game = std::make_unique<bench::Game>(r.surface);
    screen.build(*r.game);
    r.canvas = std::make_unique<web::CanvasFrame>(static_cast<int>(r.surface.width),
                                                   static_cast<int>(r.surface.height), r.surface);
    if (!r.canvas->ok()) {
        r.row["error"] = "no memory for the frame";
        endScreen(r);
        return beginScreen(r);
    }
    r.canvas->draw(bench::Game::scene());  // pictures load once, outside the timing
    if (const std::string wrong = bench::whatIsWrong(screen); !wrong.empty()) {
        r.row["error"] = wrong;
        endScreen(r);
        return beginScreen(r);
    }
    const bench::SceneCount count = bench::countScene();
    r.row["nodes"] = count.nodes;
    r.row["particles"] = count.particles;
    std::vector<double> still;
    for (int i = 0; i < kStillDraws; ++i) {
        const double start = jsNowMs();
        r.canvas->draw(bench::Game::scene());
        still.push_back(jsNowMs() - start);
    }
    r.row["still"] = spread(still);
    for (auto* kept : {&r.updateMs, &r.drawMs, &r.showMs, &r.frameMs}) kept->clear();
    r.liveSince = jsNowMs();
    return true;
}

// One of the browser's frames: the running screen moved on and shown.
void tick() {
    Run& r = run();
    if (!r.game && !beginScreen(r)) {
        emscripten_cancel_main_loop();
        jsFinished();
        return;
    }
    const double start = jsNowMs();
    r.game->step(bench::kFrame);
    const double updated = jsNowMs();
    r.canvas->draw(bench::Game::scene());
    const double drawn = jsNowMs();
    r.canvas->show();
    const double shown = jsNowMs();
    r.updateMs.push_back(updated - start);
    r.drawMs.push_back(drawn - updated);
    r.showMs.push_back(shown - drawn);
    r.frameMs.push_back(shown - start);
    if ((shown - r.liveSince) / 1000 < kLiveSeconds) return;
    r.row["live"] = {{"update", spread(r.updateMs)}, {"draw", spread(r.drawMs)}, {"canvas", spread(r.showMs)},
                     {"frame", spread(r.frameMs)},
                     {"frames_a_second", r.frameMs.size() / ((shown - r.liveSince) / 1000)}};
    endScreen(r);
}

}  // namespace

extern "C" {

// The screens whose names hold one of `only`'s comma-separated words (all
// when it is empty), on a surface of that size.
EMSCRIPTEN_KEEPALIVE void pipfruit_bench_start(const char* only, int width, int height) {
    Run& r = run();
    r.surface = {static_cast<float>(width), static_cast<float>(height)};
    std::vector<std::string> words;
    for (std::string rest = only;;) {
        const std::size_t comma = rest.find(',');
        words.push_back(rest.substr(0, comma));
        if (comma == std::string::npos) break;
        rest.erase(0, comma + 1);
    }
    for (const bench::Screen& screen : bench::drawnScreens()) {
        const std::string name = screen.name;
        const auto named = [&](const std::string& word) { return name.find(word) != std::string::npos; };
        if (std::any_of(words.begin(), words.end(), named)) r.screens.push_back(&screen);
    }
    emscripten_set_main_loop(tick, 0, false);
}

}  // extern "C"

int main() {
    // The page starts the run once the pack is in.
    emscripten_exit_with_live_runtime();
    return 0;
}
