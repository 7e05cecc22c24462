/*
 * Steps particle emitters through fixed frames and checks how many particles live, where they are
 * and how they look. Most cases start from still(), change the one or two settings under test, and
 * then drive the emitter by hand with advance() or update(). Cases that depend on the scene add
 * the emitter to it and call frames() instead, so the emitter is updated only by the running
 * scene. The last cases cover files that cannot be used, limits put on extreme settings, and the
 * count of live particles that all emitters share.
 */
#include <cmath>
#include <fstream>

#include "tests/engine/media_fixture.h"
#include "tests/support/Files.h"

namespace {

using enginetest::EngineTest;
using enginetest::kFrame;

// Particles that stand still where they are born, so positions are easy to check.
// A rate of 90 a second gives exactly one particle in the first frame.
eng::ParticleConfig still(float rate, float life, float duration = -1) {
    // A negative duration means emission without end, which is the default here so that only the
    // tests about stopping have to name a time. The cap of 1000 lies well above what the slower
    // rates reach, so there rate and life alone decide the count.
    eng::ParticleConfig c;
    c.texture = "spark.png";
    c.emissionRate = rate;
    c.life = life;
    c.duration = duration;
    c.speed = 0;
    c.maxParticles = 1000;
    return c;
}

// Rounds to whole frames, because the division may land just below the intended number and a plain
// cast would then lose a frame. At 60 frames a second, 0.7 s becomes 42 updates.
void advance(eng::ParticleEmitter* e, float seconds) {
    for (int i = 0, n = static_cast<int>(std::lround(seconds / kFrame)); i < n; ++i) e->update(kFrame);
}

class ParticlesTest : public EngineTest {};

TEST_F(ParticlesTest, EmitsAtItsRateOnceInTheRunningScene) {
    eng::Scene* scene = runScene();
    auto* emitter = eng::ParticleEmitter::createWithConfig(still(30, 10));
    scene->addChild(emitter);
    EXPECT_TRUE(emitter->isActive());
    frames(60);
    // 60 frames are one second, so a rate of 30 makes 30 particles, and a life of 10 s means none
    // has died yet. The margin of one allows for rounding where the last birth falls on the
    // frame's edge.
    EXPECT_NEAR(static_cast<double>(emitter->particles().size()), 30.0, 1.0);
}

TEST_F(ParticlesTest, StopEndsEmissionAndLiveParticlesFinish) {
    auto* emitter = eng::ParticleEmitter::createWithConfig(still(20, 1));
    advance(emitter, 0.7f);
    const std::size_t live = emitter->particles().size();
    // 0.7 s at 20 a second is 14 births, less one if rounding delays the last.
    ASSERT_GE(live, 13u);
    emitter->stop();
    EXPECT_FALSE(emitter->isActive());
    advance(emitter, 0.5f);
    // The ones born first are gone, none came after, the youngest still shine.
    EXPECT_LT(emitter->particles().size(), live);
    // The clock now stands at 1.2 s and each particle lives 1 s, so those born before about 0.2 s
    // are gone, roughly 4 of the 14.
    EXPECT_GT(emitter->particles().size(), 0u);
    advance(emitter, 0.5f + 2 * kFrame);  // the youngest was born as emission stopped
    EXPECT_TRUE(emitter->particles().empty());
}

TEST_F(ParticlesTest, DurationEndsEmissionByItself) {
    auto* emitter = eng::ParticleEmitter::createWithConfig(still(60, 2, 0.5f));
    // Stops one frame short of the end, then takes two more, so the check does not hang on which
    // side of 0.5 s the summed frame times fall.
    advance(emitter, 0.5f - kFrame);
    EXPECT_TRUE(emitter->isActive());
    advance(emitter, 2 * kFrame);
    EXPECT_FALSE(emitter->isActive());
    const std::size_t made = emitter->particles().size();
    EXPECT_NEAR(static_cast<double>(made), 30.0, 1.0);
    advance(emitter, 1.0f);  // all still alive: born in the first 0.5 s, living 2 s
    EXPECT_EQ(emitter->particles().size(), made);  // none lost, none added
}

TEST_F(ParticlesTest, StartKeepsLiveParticlesAndRestartClearsThem) {
    auto* emitter = eng::ParticleEmitter::createWithConfig(still(60, 5, 0.25f));
    advance(emitter, 0.5f);
    const std::size_t first = emitter->particles().size();
    // The 0.25 s of emission must be over before start() is called. The second batch then shows
    // that start() also sets the elapsed time back.
    ASSERT_FALSE(emitter->isActive());
    emitter->start();
    advance(emitter, 0.25f);
    // 15 particles from each run of 0.25 s at 60 a second. With a life of 5 s the first batch is
    // still there.
    EXPECT_NEAR(static_cast<double>(emitter->particles().size()), 2.0 * first, 1.0);
    emitter->restart();
    EXPECT_TRUE(emitter->particles().empty());
    EXPECT_TRUE(emitter->isActive());
    advance(emitter, 0.25f);
    EXPECT_NEAR(static_cast<double>(emitter->particles().size()), static_cast<double>(first), 1.0);
}

TEST_F(ParticlesTest, FreeParticlesStayInTheWorldRelativeOnesFollow) {
    struct Case {
        eng::ParticleEmitter::PositionType type;
        eng::Vec2 localAfterMove;  // where the first particle is in the emitter's space
    };
    constexpr Case kCases[] = {{eng::ParticleEmitter::PositionType::Free, {-100, -20}},
                               {eng::ParticleEmitter::PositionType::Relative, {0, 0}},
                               {eng::ParticleEmitter::PositionType::Grouped, {0, 0}}};
    for (const Case& c : kCases) {
        eng::Node* holder = eng::Node::create();
        // The parent's offset tells world space from parent space: a birthplace of (200, 300)
        // instead of (210, 310) would mean the parent was left out.
        holder->setPosition(10, 10);
        auto* emitter = eng::ParticleEmitter::createWithConfig(still(90, 10));
        emitter->setPositionType(c.type);
        emitter->setPosition(200, 300);
        holder->addChild(emitter);
        emitter->update(kFrame);
        ASSERT_EQ(emitter->particles().size(), 1u);
        // No update follows the move, so localPosition has to work from the emitter's present
        // place. The move is (100, 20), which puts a Free particle at (-100, -20) as seen from the
        // emitter.
        emitter->setPosition(300, 320);
        const eng::Particle& p = emitter->particles().front();
        const eng::Vec2 local = emitter->localPosition(p);
        EXPECT_NEAR(local.x, c.localAfterMove.x, 1e-3);
        EXPECT_NEAR(local.y, c.localAfterMove.y, 1e-3);
        if (c.type == eng::ParticleEmitter::PositionType::Free) {
            EXPECT_EQ(p.pos, eng::Vec2(210, 310));  // its birthplace in the world
        }
    }
}

TEST_F(ParticlesTest, ChangingThePositionTypeKeepsLiveParticlesInPlace) {
    auto* emitter = eng::ParticleEmitter::createWithConfig(still(90, 10));
    emitter->setPositionType(eng::ParticleEmitter::PositionType::Relative);
    emitter->setPosition(50, 60);
    emitter->update(kFrame);
    ASSERT_EQ(emitter->particles().size(), 1u);
    // The stored position changes its meaning with the type, so the switch has to convert it: (0,
    // 0) relative to the emitter becomes (50, 60) in the world. Without that the particle would
    // jump.
    emitter->setPositionType(eng::ParticleEmitter::PositionType::Free);
    EXPECT_EQ(emitter->particles().front().pos, eng::Vec2(50, 60));
    EXPECT_EQ(emitter->localPosition(emitter->particles().front()), eng::Vec2(0, 0));
}

TEST_F(ParticlesTest, MotionFollowsSpeedAngleAndGravity) {
    eng::ParticleConfig c = still(90, 10);
    c.speed = 100;
    c.angle = 0;  // to the right
    c.gravity = {0, -60};
    c.positionVar = {0, 0};
    auto* emitter = eng::ParticleEmitter::createWithConfig(c);
    emitter->setPositionType(eng::ParticleEmitter::PositionType::Relative);
    emitter->update(kFrame);
    advance(emitter, 1.0f);
    // Further particles are born during that second. The front one is the oldest, and the only one
    // that has moved for the full time.
    const eng::Particle& p = emitter->particles().front();
    // The margin is smaller than one frame's travel of about 1.67, so the particle may not also be
    // moved a whole step in the frame of its birth.
    EXPECT_NEAR(p.pos.x, 100.0, 0.5);
    // Adding 60 steps gives -30.5 if velocity is updated before position and -29.5 if after. The
    // margin takes either order.
    EXPECT_NEAR(p.pos.y, -30.0, 1.0);  // a half g t² fall, stepped per frame
    EXPECT_NEAR(p.velocity.y, -60.0, 0.01);
}

TEST_F(ParticlesTest, SizeAndColourMoveFromStartToEndOverALife) {
    eng::ParticleConfig c = still(90, 1);
    c.startSize = 10;
    c.endSize = 30;
    c.startColor = {1, 1, 1, 1};
    c.endColor = {0, 0.5f, 1, 0};
    auto* emitter = eng::ParticleEmitter::createWithConfig(c);
    emitter->update(kFrame);
    // Leaves a single particle, so front() can only be the one born above. Stopping ends births
    // but not ageing.
    emitter->stop();
    advance(emitter, 0.5f);
    const eng::Particle& p = emitter->particles().front();
    // Halfway through a life of 1 s each value is the mean of its ends: (10 + 30) / 2 = 20 for the
    // size, (1 + 0.5) / 2 = 0.75 for green.
    EXPECT_NEAR(p.size, 20, 0.01);
    EXPECT_NEAR(p.color.r, 0.5, 0.01);
    EXPECT_NEAR(p.color.g, 0.75, 0.01);
    EXPECT_NEAR(p.color.b, 1, 0.01);
    EXPECT_NEAR(p.color.a, 0.5, 0.01);
}

TEST_F(ParticlesTest, EndSizeMinusOneKeepsTheStartSize) {
    eng::ParticleConfig c = still(90, 1);
    c.startSize = 12;
    c.endSize = -1;
    auto* emitter = eng::ParticleEmitter::createWithConfig(c);
    emitter->update(kFrame);
    advance(emitter, 0.5f);
    // Were -1 blended in as a real size, half a life would give (12 - 1) / 2 = 5.5.
    EXPECT_FLOAT_EQ(emitter->particles().front().size, 12);
}

TEST_F(ParticlesTest, NeverHoldsMoreThanItsMaximum) {
    // One frame's share of this rate is about 1.7e28, more than a 64-bit count can hold, so the
    // number to be born has to be limited by the free room before it becomes an integer.
    eng::ParticleConfig c = still(1e30f, 10);
    c.maxParticles = 25;
    auto* emitter = eng::ParticleEmitter::createWithConfig(c);
    advance(emitter, 0.5f);
    EXPECT_EQ(emitter->particles().size(), 25u);
}

TEST_F(ParticlesTest, SameSeedSameParticles) {
    eng::ParticleConfig c;
    std::string error;
    ASSERT_TRUE(eng::parseParticlePlist(testfiles::readTestData("sparkle.plist"), c, error)) << error;
    auto run = [&] {
        // The random numbers come from one shared generator, so it has to be reseeded before each
        // run, ahead of the first birth.
        eng::seedUniform(77);
        auto* emitter = eng::ParticleEmitter::createWithConfig(c);
        advance(emitter, 0.4f);
        std::vector<float> out;
        for (const eng::Particle& p : emitter->particles()) {
            out.insert(out.end(), {p.pos.x, p.pos.y, p.size, p.life, p.color.g});
        }
        return out;
    };
    const auto first = run();
    EXPECT_FALSE(first.empty());
    // Exact equality is right for these floats, since both runs do the same arithmetic in the same
    // order. Comparing the flat lists also compares the particle counts.
    EXPECT_EQ(run(), first);
}

TEST_F(ParticlesTest, BoundingBoxIsThePointAtItsPosition) {
    auto* emitter = eng::ParticleEmitter::createWithConfig(still(10, 1));
    emitter->setPosition(512, 768);
    emitter->setScale(3);
    EXPECT_EQ(emitter->boundingBox(), eng::Rect(512, 768, 0, 0));
    // A box without width or height still has to count as touching a rectangle that contains its
    // point, here 500 to 520 by 760 to 780.
    EXPECT_TRUE(eng::Rect(500, 760, 20, 20).intersectsRect(emitter->boundingBox()));
}

TEST_F(ParticlesTest, SampleFileMakesARunningEmitter) {
    auto* emitter = eng::ParticleEmitter::create("sparkle.plist");
    EXPECT_EQ(emitter->file(), "sparkle.plist");
    EXPECT_TRUE(emitter->isActive());
    EXPECT_EQ(emitter->config().maxParticles, 40);
    EXPECT_EQ(emitter->type(), eng::NodeType::Particle);
}

TEST_F(ParticlesTest, UnreadableFilesGiveAnEmitterThatShowsNothing) {
    std::ofstream(folder / "broken.plist") << "<plist><dict><key>life</key></dict></plist>";
    eng::Assets::instance().setSearchPath({folder.string()});
    for (const char* file : {"broken.plist", "absent.plist"}) {
        eng::Scene* scene = runScene();
        // The second copy asks for the same file again and must not add a second report to the
        // sink. A file that exists but does not parse is reported with the same words as an absent
        // one.
        for (int copy = 0; copy < 2; ++copy) {
            auto* emitter = eng::ParticleEmitter::create(file);
            scene->addChild(emitter);
            // Even an explicit restart must not set such an emitter going.
            emitter->restart();
            frames(30);
            EXPECT_FALSE(emitter->isActive()) << file;
            EXPECT_TRUE(emitter->particles().empty()) << file;
            EXPECT_EQ(emitter->file(), file);
        }
        EXPECT_EQ(sink.count(std::string("missing ") + file), 1) << "reported once: " << file;
    }
}

TEST_F(ParticlesTest, FinishedEmitterCanRemoveItself) {
    eng::Scene* scene = runScene();
    auto* emitter = eng::ParticleEmitter::createWithConfig(still(60, 0.2f, 0.1f));
    emitter->setAutoRemoveOnFinish(true);
    scene->addChild(emitter);
    frames(10);
    // At 10 frames, about 0.17 s, emission has ended but particles still live, so the emitter has
    // to stay. The last one dies near 0.1 + 0.2 = 0.3 s, which is frame 18.
    EXPECT_EQ(scene->children().size(), 1u);
    frames(20);
    // Asks the scene and not the emitter, since removal may have released it.
    EXPECT_TRUE(scene->children().empty());
}

// A file that asks for everything for ever is held to the engine's limits:
// so many particles, living so long, born so fast, and no more.
TEST_F(ParticlesTest, AHostileFileIsHeldToTheEngineLimits) {
    std::ofstream(folder / "hostile.plist")
        << "<plist><dict><key>duration</key><real>-1</real><key>life</key><real>1e9</real>"
           "<key>lifeVar</key><real>1e9</real><key>maxParticles</key><integer>10000</integer>"
           "<key>emissionRate</key><real>1e9</real></dict></plist>";
    eng::Assets::instance().setSearchPath({folder.string()});
    eng::Scene* scene = runScene();
    auto* emitter = eng::ParticleEmitter::create("hostile.plist");
    scene->addChild(emitter);
    // The file is not refused: the parser accepts 10000, and the limits show in the config the
    // emitter ends up with.
    EXPECT_EQ(emitter->config().maxParticles, eng::kMaxParticles);
    EXPECT_EQ(emitter->config().emissionRate, eng::kMaxEmissionRate);
    EXPECT_EQ(emitter->config().life, eng::kMaxParticleLife);
    EXPECT_EQ(emitter->config().lifeVar, eng::kMaxParticleLife);
    frames(1);
    EXPECT_LE(emitter->particles().size(), static_cast<std::size_t>(eng::kMaxEmissionRate * kFrame) + 1)
        << "born no faster than the rate allows";
    frames(120);
    EXPECT_EQ(emitter->particles().size(), static_cast<std::size_t>(eng::kMaxParticles));
    // Life and its variance are each held to the limit, but their sum could reach twice that, so
    // every particle's own life has to be held to it too.
    for (const eng::Particle& p : emitter->particles()) EXPECT_LE(p.life, eng::kMaxParticleLife);
}

// However many emitters there are, the live particles of them all stop at
// the engine's cap; new ones are born again as old ones die.
TEST_F(ParticlesTest, AllEmittersTogetherHoldNoMoreThanTheCap) {
    eng::Scene* scene = runScene();
    std::vector<eng::ParticleEmitter*> emitters;
    // Twice as many emitters as would fill the shared cap at kMaxParticles each. In 90 frames, 1.5
    // s, no particle reaches its life of 2 s, so deaths cannot hide a cap that fails.
    for (std::size_t i = 0; i < 2 * eng::kMaxLiveParticles / eng::kMaxParticles; ++i) {
        emitters.push_back(eng::ParticleEmitter::createWithConfig(still(eng::kMaxEmissionRate, 2)));
        scene->addChild(emitters.back());
    }
    frames(90);
    std::size_t live = 0;
    for (const auto* e : emitters) live += e->particles().size();
    EXPECT_EQ(live, eng::kMaxLiveParticles);
    // The count belongs to all emitters together, so particles still counted from an earlier test
    // would upset this sum.
    EXPECT_EQ(eng::ParticleEmitter::liveParticles(), eng::kMaxLiveParticles);
    scene->removeChild(emitters.front(), true);
    // The removed emitter may be gone, so its pointer must leave the list before the sum below
    // reads it.
    emitters.erase(emitters.begin());
    frames(1);
    live = 0;
    for (const auto* e : emitters) live += e->particles().size();
    // Compared with the sum and not the cap, because one frame need not refill the room that was
    // freed. The removed emitter's particles must no longer be counted.
    EXPECT_EQ(eng::ParticleEmitter::liveParticles(), live);
}

}  // namespace
