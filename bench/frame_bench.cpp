// One frame's update (no drawing) of a busy scene: 2,000 sprites each
// running a repeat-forever {move, scale, rotate, call back} and 20 emitters
// holding 200 live particles each.
#include <benchmark/benchmark.h>

#include <cstddef>

#include "engine/Engine.h"

namespace {

// The counts set the load: 2,000 running actions and up to 20 × 200 = 4,000 live particles.
constexpr int kSprites = 2000;
constexpr int kEmitters = 20;
constexpr int kLiveParticles = 200;
constexpr float kFrame = 1.0f / 60;

// Emits 100 a second, each living 2.5 s: the cap of 200 is reached after
// 2 s and then held, since an emitter at its cap waits for space.
eng::ParticleConfig busyEmitter() {
    eng::ParticleConfig c;
    c.maxParticles = kLiveParticles;
    c.emissionRate = 100;
    c.life = 2.5f;
    c.speed = 40;
    c.speedVar = 20;
    c.angleVar = 180;
    c.gravity = {0, -10};
    c.startSize = 12;
    c.endSize = 4;
    return c;
}

class BusyScene {
public:
    // Resetting first gives each benchmark a fresh engine, so an earlier scene adds nothing to the
    // figures.
    BusyScene() {
        eng::resetEngine();
        eng::setLogToStderr(false);
        eng::Scene* scene = eng::Scene::create();
        eng::Director::instance().runWithScene(scene);
        for (int i = 0; i < kSprites; ++i) {
            eng::Sprite* sprite = eng::Sprite::create("");
            // Lays the sprites out in rows of 64: number 130 falls in column 2 of row 2, at (32,
            // 48).
            sprite->setPosition(static_cast<float>(i % 64) * 16, static_cast<float>(i / 64) * 24);
            scene->addChild(sprite, i % 5);
            // One cycle takes 0.4 + 0.3 + 0.5 = 1.2 s, or 72 frames. The move and the turn are
            // relative and keep adding up, while the scale stays at 1.2 after the first cycle. The
            // call back captures this, so the object must not move while its actions run.
            sprite->runAction(eng::act::repeatForever(eng::act::sequence({
                eng::act::moveBy(0.4f, {12, -6}),
                eng::act::scaleTo(0.3f, 1.2f),
                eng::act::rotateBy(0.5f, 45),
                eng::act::call([this] { ++callBacks_; }),
            })));
        }
        for (int i = 0; i < kEmitters; ++i) {
            eng::ParticleEmitter* emitter = eng::ParticleEmitter::createWithConfig(busyEmitter());
            emitter->setPosition(static_cast<float>(50 + 45 * i), 400);
            scene->addChild(emitter, 10);
            emitters_.push_back(emitter);
        }
        // 180 frames make 3 s, past the 2 s an emitter needs to fill. Call backs made here count
        // in callBacks_ too.
        for (int i = 0; i < 180; ++i) frame();  // fill the emitters
    }
    // Runs before the members are destroyed, so callBacks_ still exists while the engine is reset.
    ~BusyScene() { eng::resetEngine(); }

    static void frame() { eng::Director::instance().mainLoop(kFrame); }
    std::size_t liveParticles() const {
        std::size_t n = 0;
        for (const eng::ParticleEmitter* e : emitters_) n += e->particles().size();
        return n;
    }
    long callBacks() const { return callBacks_; }

private:
    std::vector<eng::ParticleEmitter*> emitters_;
    long callBacks_ = 0;
};

// Call it while the scene still stands. A sprite's repeat counts as one action, because its parts
// are stepped by it and not registered with the manager.
void report(benchmark::State& state, const BusyScene& scene) {
    state.counters["live_particles"] = static_cast<double>(scene.liveParticles());
    state.counters["actions"] = static_cast<double>(eng::ActionManager::instance().total());
}

void BM_FrameUpdate(benchmark::State& state) {
    BusyScene scene;
    for (auto _ : state) BusyScene::frame();
    report(state, scene);
}
BENCHMARK(BM_FrameUpdate)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_MinuteOfFrames(benchmark::State& state) {
    BusyScene scene;
    for (auto _ : state)
        for (int i = 0; i < 3600; ++i) BusyScene::frame();
    report(state, scene);
    state.counters["call_backs"] = static_cast<double>(scene.callBacks());
}
BENCHMARK(BM_MinuteOfFrames)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
