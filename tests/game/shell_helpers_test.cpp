// The scene, sound and celebration helpers, and the host bridge's fallbacks.
#include <string>

#include "tests/support/GameFixture.h"

#include "app/Helpers.h"
#include "app/HostBridge.h"
#include "engine/Host.h"
#include "engine/Particles.h"
#include "engine/Sprite.h"

namespace gametest {
namespace {

// Calls the shared helpers directly on the layer of a launched game and reads back the nodes they
// make and the sounds recorded. The host bridge is tested on its own, by emptying the registry and
// filling it step by step. Time moves only through step(), so delays can be checked to within a
// frame.
class HelpersTest : public GameFixture {
protected:
    // Clearing last removes what the launch and its first frame recorded, so counts start from
    // zero.
    void SetUp() override {
        GameFixture::SetUp();
        launch();
        step(kFrame);
        clearEvents();
    }
};

TEST_F(HelpersTest, OnlyTheCompletionBurstMakesASound) {
    struct Case {
        const char* file;
        bool sounds;
    };
    constexpr Case kCases[] = {
        {"Tool_Completion_Particle.plist", true},
        {"EventParticle1.plist", false},
        {"tool_completion_particle.plist", false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.file);
        clearEvents();
        eng::ParticleEmitter* e = addParticle(c.file, layer(), {5, 6}, 7, 99);
        EXPECT_EQ(sfx("item_complete.mp3").size(), c.sounds ? 1u : 0u);
        // Counts sounds of any name, so a wrong one would show up as well.
        EXPECT_EQ(eventsOfType("sfx").size(), c.sounds ? 1u : 0u);
        EXPECT_EQ(e->parent(), layer());
        EXPECT_EQ(e->position(), eng::Vec2(5, 6));
        EXPECT_EQ(e->localZOrder(), 7);
        EXPECT_EQ(e->positionType(), eng::ParticleEmitter::PositionType::Free);
    }
}

TEST_F(HelpersTest, DelayedSoundsPlayApartAndDieWithTheirNode) {
    eng::Node* holder = eng::Node::create();
    layer()->addChild(holder);
    const double start = now();
    std::string name = "first.mp3";
    playSoundAfterDelay(holder, name, 0.5f);
    // The sound plays half a second later, when the caller's string has long changed; a kept
    // reference would play the new name.
    name = "changed.mp3";  // the helper keeps its own copy
    playSoundAfterDelay(holder, "second.mp3", 1.0f);
    step(1.1);
    const auto first = sfx("first.mp3");
    const auto second = sfx("second.mp3");
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_NEAR(first[0]["t"].get<double>() - start, 0.5, kFrame + 1e-9);
    // Measured from the first sound, since both delays run side by side from the same start: 1.0 -
    // 0.5 = 0.5.
    EXPECT_NEAR(second[0]["t"].get<double>() - first[0]["t"].get<double>(), 0.5, kFrame + 1e-9);
    EXPECT_TRUE(sfx("changed.mp3").empty());

    playSoundAfterDelay(holder, "never.mp3", 0.3f);
    // The delay belongs to the node, so taking the node away cancels the sound. The holder is not
    // used after this.
    holder->removeFromParent();
    step(0.5);
    EXPECT_TRUE(sfx("never.mp3").empty());
}

TEST_F(HelpersTest, SpriteFormsPlaceScaleAndOrder) {
    eng::Sprite* apart = createSprite(layer(), "LVL_BG.png", {1, 2}, 0.5f, 2.0f, 4);
    EXPECT_EQ(apart->scaleX(), 0.5f);
    EXPECT_EQ(apart->scaleY(), 2.0f);
    EXPECT_EQ(apart->position(), eng::Vec2(1, 2));
    EXPECT_EQ(apart->localZOrder(), 4);

    eng::Sprite* uniform = createSprite(layer(), "LVL_BG.png", {3, 4}, 0.25f, 6);
    // The form with a leading flag must, for false, give the same sprite as the plain uniform one,
    // down to its size.
    eng::Sprite* byName = createSprite(false, layer(), "LVL_BG.png", {3, 4}, 0.25f, 6);
    for (eng::Sprite* s : {uniform, byName}) {
        EXPECT_EQ(s->file(), "LVL_BG.png");
        EXPECT_EQ(s->scaleX(), 0.25f);
        EXPECT_EQ(s->scaleY(), 0.25f);
        EXPECT_EQ(s->position(), eng::Vec2(3, 4));
        EXPECT_EQ(s->localZOrder(), 6);
        EXPECT_EQ(s->parent(), layer());
    }
    EXPECT_EQ(uniform->contentSize(), byName->contentSize());
}

TEST_F(HelpersTest, PulseGrowsByATenthAndReturnsFromWhereItWas) {
    eng::Node* node = eng::Node::create();
    layer()->addChild(node);
    node->setScale(0.5f, 2.0f);
    scaleInOutEffectOnce(node, 0.2f);
    step(0.2);
    EXPECT_EQ(node->scaleX(), 0.5f);  // still waiting
    step(0.3);
    // The tenth is added to each axis, not multiplied: 0.5 becomes 0.6 and 2.0 becomes 2.1, where
    // a factor of 1.1 would give 0.55 and 2.2. The peak comes at 0.5 s, after 0.2 s of waiting and
    // 0.3 s of growth.
    EXPECT_NEAR(node->scaleX(), 0.6f, 1e-6);
    EXPECT_NEAR(node->scaleY(), 2.1f, 1e-6);
    step(0.3 + kFrame);
    // Compared exactly, because the start values are restored; a small drift would add up over
    // many pulses.
    EXPECT_EQ(node->scaleX(), 0.5f);
    EXPECT_EQ(node->scaleY(), 2.0f);
    EXPECT_FALSE(node->isBusy());
}

TEST_F(HelpersTest, HostBridgeFallsBackWhenTheHostLacksAnOperation) {
    auto& registry = eng::HostRegistry::instance();
    registry.clear();
    // With no host the two questions have different defaults, true here and false for the chooser
    // choice.
    EXPECT_TRUE(hostbridge::reqReviewAfter7Days());
    EXPECT_FALSE(hostbridge::oldSelectionLv());
    hostbridge::logEvent("Level_3_1");  // nothing to send it to: no effect, no crash
    hostbridge::requestReview();

    // An operation of the wrong shape does not count either.
    registry.registerPlain("oldSelectionLv", [] {});
    EXPECT_FALSE(hostbridge::oldSelectionLv());

    std::vector<std::string> sent;
    int reviews = 0;
    // Registering under the same name again replaces the wrongly shaped entry. Both answers are
    // the opposite of the defaults above, so they can only have come from the host.
    registry.registerBoolOut("oldSelectionLv", [] { return true; });
    registry.registerBoolOut("reqReviewAfter7Days", [] { return false; });
    registry.registerTextIn("logEvent", [&](const std::string& s) { sent.push_back(s); });
    registry.registerPlain("requestReview", [&] { ++reviews; });
    EXPECT_TRUE(hostbridge::oldSelectionLv());
    EXPECT_FALSE(hostbridge::reqReviewAfter7Days());
    hostbridge::logEvent("Level_3_9");
    hostbridge::requestReview();
    EXPECT_EQ(sent, std::vector<std::string>{"Level_3_9"});
    EXPECT_EQ(reviews, 1);
}

}  // namespace
}  // namespace gametest
