// How the window keeps up: the --stats line of a second, and the next screen
// held back while its pictures decode, the running one drawn meanwhile.
#include <SDL2/SDL.h>

#include <sstream>

#include <nlohmann/json.hpp>

#include "backends/draw/FrameStats.h"
#include "backends/window/Presenter.h"
#include "tests/backends/render_fixture.h"

namespace {

// Times are handed in as seconds, so no real clock decides what the test sees. Five frames fall in
// the first second, at 10, 10.016, 10.033, 10.083 and 10.099, with work of 2, 1, 2, 3 and 4 ms:
// the median is 2, the longest 4.
TEST(WindowStats, OneLineASecondWithTheFramesWorkAndLongestGap) {
    std::ostringstream out;
    win::FrameStats stats(out, "own");
    const double gaps[] = {0.016, 0.017, 0.050, 0.016};
    double now = 10;
    stats.frame(now, 2.0);
    for (int i = 0; i < 4; ++i) {
        now += gaps[i];
        stats.frame(now, 1.0 + i);
        stats.tick(now);
    }
    EXPECT_TRUE(out.str().empty()) << "nothing before a whole second";
    stats.tick(11.0);
    stats.frame(11.2, 7.0);
    // Finishing writes out the unfinished second, or the lone frame at 11.2 would never get its
    // line.
    stats.finish(11.5);
    std::istringstream lines(out.str());
    std::string first, second;
    ASSERT_TRUE(std::getline(lines, first));
    ASSERT_TRUE(std::getline(lines, second));
    const auto a = nlohmann::json::parse(first), b = nlohmann::json::parse(second);
    EXPECT_EQ(a["frames"], 5);
    EXPECT_DOUBLE_EQ(a["work_ms_median"].get<double>(), 2.0);
    EXPECT_DOUBLE_EQ(a["work_ms_max"].get<double>(), 4.0);
    EXPECT_DOUBLE_EQ(a["longest_gap_ms"].get<double>(), 50.0);
    EXPECT_EQ(a["renderer"], "own");
    EXPECT_GT(a["rss_mib"].get<double>(), 0);
    EXPECT_EQ(b["frames"], 1);
    // From 10.099 to 11.2 is about 1101 ms, measured from a frame the first line already counted.
    EXPECT_GT(b["longest_gap_ms"].get<double>(), 100) << "the gap across the two seconds counts in the second";
}

class HeldScene : public rendertest::RenderFixture {};

TEST_F(HeldScene, ANewSceneIsLetInOnceItsPicturesAreDecoded) {
    // Declared before the renderer that draws into it, so it is destroyed after it.
    win::SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, SDL_PIXELFORMAT_ARGB8888));
    win::RendererPtr renderer(SDL_CreateSoftwareRenderer(surface.get()));
    ASSERT_TRUE(renderer);
    auto presenter = win::makePresenter(renderer.get(), win::Renderer::Own, win::PictureCache::kNoBudget);
    ASSERT_TRUE(presenter);
    eng::Scene* next = eng::Scene::create();
    next->addChild(eng::Sprite::create(picture("big.png", 512, 512, rendertest::kGreen)));
    eng::Sprite* hidden = eng::Sprite::create(picture("later.png", 512, 512, rendertest::kBlue));
    hidden->setVisible(false);  // shown later in the scene's life: decoded ahead as well
    next->addChild(hidden);

    EXPECT_FALSE(presenter->readyFor(next)) << "decoding has only just started";
    bool ready = false;
    // The wait is bounded: a decode that never finishes fails the test after 400 tries instead of
    // hanging it. The scene is never run, so readiness comes from asking alone.
    for (int frame = 0; frame < 400 && !ready; ++frame) {
        SDL_Delay(1);
        ready = presenter->readyFor(next);
    }
    EXPECT_TRUE(ready);
}

}  // namespace
