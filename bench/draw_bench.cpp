// Drawing the game's own screens, from the built pack, into an off-screen
// 1024 x 768 software surface: what a screenshot costs, and an upper bound
// for the window, whose renderer has the graphics card to help.
#include <string>
#include <vector>

#include "activities/W4_ShapeView.h"
#include "backends/window/Offscreen.h"
#include "bench/BenchCounters.h"
#include "bench/BenchFailure.h"
#include "bench/BenchScreens.h"

namespace bench {
namespace {

// One frame's drawing of a screen as it stands (the game does not move on).
void drawScreen(benchmark::State& state, const Screen* screen) {
    Game game;
    screen->build(game);
    win::OffscreenView view(kSurface);
    if (!view.ok()) return fail(state, screen->name, view.error());
    view.draw(Game::scene());  // pictures load once, outside the timing
    if (const std::string wrong = whatIsWrong(*screen); !wrong.empty()) return fail(state, screen->name, wrong);
    for (auto _ : state) view.draw(Game::scene());
    report(state);
}

eng::RenderTexture* findPaintLayer(eng::Node* node) {
    if (auto* t = dynamic_cast<eng::RenderTexture*>(node)) return t;
    for (eng::Node* child : node->children())
        if (auto* t = findPaintLayer(child)) return t;
    return nullptr;
}

// Painting the shapes activity's outline: each frame the finger moves 20
// units and leaves 20 multiplying brush stamps in the 1024 x 768 paint
// layer, which is painted and uploaded again before the screen is drawn.
void BM_DrawWhilePainting(benchmark::State& state) {
    constexpr int kStampsPerFrame = 20;
    Game game;
    game.open(W4_ShapeView::createScene());
    eng::RenderTexture* paint = findPaintLayer(Game::scene());
    if (!paint) return fail(state, "BM_DrawWhilePainting", "no paint layer on the shapes screen");
    std::vector<eng::RefPtr<eng::Sprite>> brushes;
    for (int i = 0; i < kStampsPerFrame; ++i) {
        eng::Sprite* brush = eng::Sprite::create("W4_Brush.png");
        brush->setScale(2);
        brush->setBlend(eng::Blend::Multiply);
        brush->setRotation(static_cast<float>(i * 37 % 360));
        brushes.emplace_back(brush);
    }
    win::OffscreenView view(kSurface);
    if (!view.ok()) return fail(state, "BM_DrawWhilePainting", view.error());
    view.draw(Game::scene());

    float x = 200;
    for (auto _ : state) {
        for (auto& brush : brushes) {
            brush->setPosition(x, 300 + 200 * ((static_cast<int>(x) / 400) % 2));
            x = x >= 900 ? 200 : x + 1;
            paint->draw(brush.get());
        }
        view.draw(Game::scene());
    }
    report(state);
    state.counters["stamps"] = static_cast<double>(paint->stamps().size());
}
BENCHMARK(BM_DrawWhilePainting)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(600)->Repetitions(9)
    ->ReportAggregatesOnly(true);

const bool kRegistered = [] {
    for (const Screen& screen : drawnScreens()) {
        benchmark::RegisterBenchmark((std::string("BM_DrawScreen/") + screen.name).c_str(), drawScreen,
                                     &screen)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()  // the picture is drawn in bands on several threads
            ->Repetitions(9)
            ->ReportAggregatesOnly(true);
    }
    return true;
}();

}  // namespace
}  // namespace bench
