// Particles, skeletal characters, buttons and scroll-view backgrounds on screen.
#include "tests/backends/render_fixture.h"

namespace rendertest {
namespace {

// Puts engine nodes that draw more than a plain picture into the scene and checks where their
// pixels land. Nothing advances time here except the tests themselves: a particle is born, or an
// animation moves, only when update() is called by hand, and render() then draws the state as it
// stands. Particle tests share a helper whose single particle does not change with age, so any
// difference on screen comes from the emitter's settings.
class RenderNodes : public RenderBoth {
protected:
    // One red particle of size 20 that stays where it is born.
    eng::ParticleEmitter* oneParticle(eng::Vec2 at, float spin = 0, bool additive = false) {
        eng::ParticleConfig config;
        config.texture = picture("dot.png", 8, 8, kWhite);
        // The rate would give about 100 particles in the 0.1 s step below, but the cap holds it to
        // one. The long life and zero speed keep that one alive and in place.
        config.maxParticles = 1;
        config.emissionRate = 1000;
        config.life = 10;
        config.speed = 0;
        // Equal start and end values make size, colour and spin independent of the particle's age.
        config.startSize = config.endSize = 20;
        config.startColor = config.endColor = {1, 0, 0, 1};
        config.startSpin = config.endSpin = spin;
        config.additive = additive;
        eng::ParticleEmitter* emitter = eng::ParticleEmitter::createWithConfig(config);
        emitter->setPosition(at);
        scene_->addChild(emitter);
        // The emitter must already be in position, because this step is what gives birth to the
        // particle there.
        emitter->update(0.1f);
        return emitter;
    }
};

TEST_P(RenderNodes, ParticleIsAQuadOfItsSizeAndColourWhereItWasBorn) {
    eng::ParticleEmitter* emitter = oneParticle({300, 300});
    ASSERT_EQ(emitter->particles().size(), 1u);

    const win::Pixels frame = render();

    EXPECT_EQ(painted(frame).box, (eng::Rect{290, 290, 20, 20}));
    EXPECT_EQ(at(frame, 300, 300), kRed);
}

struct ParticleShape {
    const char* name;
    float spin, emitterScale, emitterRotation;
    float width;  // of the painted box
};

constexpr ParticleShape kShapes[] = {
    {"plain", 0, 1, 0, 20},
    {"spun 45 degrees", 45, 1, 0, 28.3f},
    {"scaled emitter", 0, 2, 0, 40},
    {"turned emitter and spun particle cancel", 45, 1, -45, 20},
};

TEST_P(RenderNodes, ParticleSizeAndTurnFollowTheEmitter) {
    for (const ParticleShape& s : kShapes) {
        scene_->removeAllChildren();
        eng::ParticleEmitter* emitter = oneParticle({300, 300}, s.spin);
        // Scale and rotation are changed after the birth, so this checks that they apply to a
        // particle that already exists.
        emitter->setScale(s.emitterScale);
        emitter->setRotation(s.emitterRotation);

        const PaintedBox drawn = painted(render());

        ASSERT_TRUE(drawn.any) << s.name;
        // Slanted edges cover pixels only in part, so the width is allowed to be a little off.
        EXPECT_NEAR(drawn.box.size.width, s.width, 1.5) << s.name;
        EXPECT_NEAR(drawn.box.midX(), 300, 1) << s.name;
        EXPECT_NEAR(drawn.box.midY(), 300, 1) << s.name;
    }
}

TEST_P(RenderNodes, FreeParticlesStayAndRelativeOnesFollowTheEmitter) {
    using Type = eng::ParticleEmitter::PositionType;
    const struct {
        Type type;
        float expectedX;
    } cases[] = {{Type::Free, 300}, {Type::Relative, 600}, {Type::Grouped, 600}};
    for (const auto& c : cases) {
        scene_->removeAllChildren();
        eng::ParticleEmitter* emitter = oneParticle({300, 300});
        // The particle was born at x = 300, before the type and the move to 600 are set. Free
        // leaves it at 300; the other two carry it along.
        emitter->setPositionType(c.type);
        emitter->setPosition(600, 300);

        const PaintedBox drawn = painted(render());

        ASSERT_TRUE(drawn.any);
        EXPECT_NEAR(drawn.box.midX(), c.expectedX, 1) << int(c.type);
    }
}

TEST_P(RenderNodes, AdditiveParticlesAddTheirColour) {
    // 64 by 48 times 16 covers the whole design, and z -1 keeps the sheet under the particles.
    sprite(picture("grey.png", 64, 48, {100, 100, 100, 255}), {512, 384}, nullptr, -1)->setScale(16);
    oneParticle({300, 300}, 0, true);
    oneParticle({600, 300}, 0, false);

    const win::Pixels frame = render();

    // Red adds up to 100 + 255 and stops at 255, while green and blue keep the sheet's 100. The
    // ordinary particle replaces the grey altogether.
    EXPECT_EQ(at(frame, 300, 300), (Rgba{255, 100, 100, 255}));
    EXPECT_EQ(at(frame, 600, 300), kRed);
}

TEST_P(RenderNodes, SkeletonPartsMoveWithTheAnimation) {
    // The left half is the body's region and the right half the head's, so colour tells which part
    // was drawn.
    picture("Hero_atlas.png", 40, 20, [](int x, int) { return x < 20 ? kRed : kGreen; });
    std::ofstream(folder_ / "Hero.atlas")
        << R"({"picture": "Hero_atlas.png", "regions": {"body": [0, 0, 20, 20], "head": [20, 0, 20, 20]}})";
    std::ofstream(folder_ / "Hero.json") << R"({
      "bounds": [-10, 0, 20, 50],
      "parts": [
        {"name": "body", "parent": "", "x": 0, "y": 10},
        {"name": "head", "parent": "body", "x": 0, "y": 30}
      ],
      "skins": {"Default": {"body": "body", "head": "head"}},
      "animations": {"Nod": {"duration": 1, "tracks": {"head": [{"t": 0}, {"t": 1, "x": 100}]}}}
    })";
    eng::SkeletonNode* hero = eng::SkeletonNode::create("Hero.json", "Hero.atlas");
    hero->setPosition(500, 200);
    scene_->addChild(hero);

    // Part offsets add up along the parents: the body sits at 200 + 10 = 210 and the head at 210 +
    // 30 = 240.
    const win::Pixels rest = render();
    EXPECT_EQ(at(rest, 500, 210), kRed);
    EXPECT_EQ(at(rest, 500, 240), kGreen);

    hero->setAnimation(0, "Nod", false);
    // Halfway through the one-second track the head has moved 50 of its 100 units, to x = 550. It
    // is 20 wide, so x = 500 is left empty, and the body has no track and stays.
    hero->update(0.5f);
    const win::Pixels nodding = render();
    EXPECT_EQ(at(nodding, 500, 210), kRed);
    EXPECT_EQ(at(nodding, 500, 240), kBlack);
    EXPECT_EQ(at(nodding, 550, 240), kGreen);
}

TEST_P(RenderNodes, ButtonShowsItsPressedPictureWhileHeld) {
    eng::Button* button = eng::Button::create(picture("up.png", 40, 40, kRed),
                                              picture("down.png", 40, 40, kGreen));
    button->setPosition(200, 200);
    scene_->addChild(button);
    // The touch below goes through the event dispatcher, so the button's scene is made the running
    // one first.
    eng::Director::instance().runWithScene(scene_.get());

    EXPECT_EQ(at(render(), 200, 200), kRed);
    // No Ended follows, which leaves the button held while the second frame is drawn.
    eng::EventDispatcher::instance().dispatchTouch(eng::TouchPhase::Began, 0, {200, 200});
    ASSERT_TRUE(button->isHighlighted());
    EXPECT_EQ(at(render(), 200, 200), kGreen);
}

TEST_P(RenderNodes, ScrollViewBackgroundFillsItsWindow) {
    eng::ScrollView* view = eng::ScrollView::create({300, 100});
    view->setPosition(100, 400);
    view->setBackgroundColor({0, 0, 255});
    scene_->addChild(view);

    // The view has no content, so everything painted is its background.
    const win::Pixels frame = render();

    EXPECT_EQ(painted(frame).box, (eng::Rect{100, 400, 300, 100}));
    EXPECT_EQ(at(frame, 250, 450), kBlue);
}

RENDER_BOTH_WAYS(RenderNodes);

}  // namespace
}  // namespace rendertest
