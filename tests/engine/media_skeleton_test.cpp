#include <cmath>
#include <fstream>

#include "tests/engine/media_fixture.h"
#include "tests/support/Files.h"

namespace {

using enginetest::EngineTest;
using enginetest::kFrame;

class SkeletonTest : public EngineTest {
protected:
    static eng::SkeletonNode* hopper(float scale = 1) {
        return eng::SkeletonNode::create("Hopper.json", "Hopper.atlas", scale);
    }
    // Seconds until the animation on track 0 is no longer `from`, a frame at a time.
    static float switchTime(eng::SkeletonNode* node, const std::string& from, float limit = 10) {
        float t = 0;
        while (node->animation() == from && t < limit) {
            node->update(kFrame);
            t += kFrame;
        }
        return t;
    }
    static std::string regionName(const eng::SkeletonNode::PosedPart& p) {
        // The sample atlas gives each region its own x, y.
        struct Known { const char* name; eng::Vec2 at; };
        constexpr Known kRegions[] = {{"body", {0, 0}}, {"head", {64, 0}}, {"hat", {112, 0}},
                                      {"party_hat", {112, 20}}};
        for (const Known& k : kRegions) {
            if (p.region->rect.origin == k.at) return k.name;
        }
        return {};
    }
};

TEST_F(SkeletonTest, RestPoseChainsPartsThroughTheirParents) {
    auto* node = hopper();
    const auto pose = node->pose();
    ASSERT_EQ(pose.size(), 3u);
    struct Expected { const char* region; float tx, ty; eng::Size size; };
    // body at (0, 40) around its centre; head 60 above the body's anchor (its
    // centre, not its lower-left corner); hat 30 above the head's, on its base.
    constexpr Expected kRest[] = {{"body", -32, 0, {64, 80}}, {"head", -24, 76, {48, 48}},
                                  {"hat", -16, 130, {32, 20}}};
    for (std::size_t i = 0; i < pose.size(); ++i) {
        EXPECT_EQ(regionName(pose[i]), kRest[i].region);
        EXPECT_NEAR(pose[i].transform.tx, kRest[i].tx, 1e-4) << kRest[i].region;
        EXPECT_NEAR(pose[i].transform.ty, kRest[i].ty, 1e-4) << kRest[i].region;
        EXPECT_EQ(pose[i].size, kRest[i].size);
        EXPECT_EQ(pose[i].region->picture, "Hopper_atlas.png");
    }
}

TEST_F(SkeletonTest, KeyFramesAreInterpolatedAndMoveTheChildren) {
    auto* node = hopper();
    node->setAnimation(0, "Idle_EB", true);
    for (int i = 0; i < 24; ++i) node->update(kFrame);  // 0.4 s: halfway to the key at 0.8 s
    const auto pose = node->pose();
    ASSERT_EQ(pose.size(), 3u);
    // Body raised by 2 and stretched by 1.015 about its position.
    EXPECT_NEAR(pose[0].transform.ty, 42 - 40 * 1.015, 1e-3);
    EXPECT_NEAR(pose[0].transform.d, 1.015, 1e-4);
    // The head rides on the stretched body.
    EXPECT_NEAR(pose[1].transform.ty, 42 + 60 * 1.015 - 24 * 1.015, 1e-3);
}

TEST_F(SkeletonTest, RotationOfAPartTurnsItClockwise) {
    auto* node = hopper();
    node->setAnimation(0, "Tap", false);
    for (int i = 0; i < 15; ++i) node->update(kFrame);  // 0.25 s: head at 20 degrees
    const eng::Affine head = node->pose()[1].transform;
    const float r = 20 * 3.14159265f / 180;
    // The head's own x axis now points down to the right.
    EXPECT_NEAR(head.a, std::cos(r), 1e-4);
    EXPECT_NEAR(head.b, -std::sin(r), 1e-4);
}

TEST_F(SkeletonTest, LoadScaleScalesThePose) {
    auto* node = hopper(0.5f);
    const auto pose = node->pose();
    EXPECT_NEAR(pose[2].transform.ty, 65, 1e-4);
    EXPECT_NEAR(pose[2].transform.a, 0.5, 1e-6);
}

TEST_F(SkeletonTest, QueuedAnimationFollowsAfterTheEndPlusItsDelay) {
    struct Case {
        const char* first;
        bool firstLoops;
        float playedBeforeQueue;
        float delay;
        float expectedSwitch;  // seconds after queuing
    };
    constexpr Case kCases[] = {
        {"Tap", false, 0, 0, 0.5f},        // a once animation: its end
        {"Tap", false, 0, 0.3f, 0.8f},     // plus the delay
        {"Tap", false, 2, 0, 0},           // already over: at once
        {"Idle_EB", true, 0.5f, 0, 1.1f},  // a loop: the end of the round under way
        {"Idle_EB", true, 2.0f, 0.2f, 1.4f},
    };
    for (const Case& c : kCases) {
        auto* node = hopper();
        node->setAnimation(0, c.first, c.firstLoops);
        for (float t = 0; t < c.playedBeforeQueue - kFrame / 2; t += kFrame) node->update(kFrame);
        node->addAnimation(0, "Wave", true, c.delay);
        EXPECT_NEAR(switchTime(node, c.first), c.expectedSwitch, kFrame + 1e-4)
            << c.first << " after " << c.playedBeforeQueue << " s, delay " << c.delay;
        EXPECT_EQ(node->animation(), "Wave");
    }
}

TEST_F(SkeletonTest, QueueRunsInOrderWithoutDrift) {
    auto* node = hopper();
    node->setAnimation(0, "Tap", false);
    node->addAnimation(0, "Wave", false, 0);
    node->addAnimation(0, "Idle_EB", true, 0.25f);
    // Tap ends at 0.5, Wave (1 s) at 1.5, Idle after a quarter second more.
    EXPECT_NEAR(switchTime(node, "Tap"), 0.5, kFrame + 1e-4);
    EXPECT_NEAR(switchTime(node, "Wave"), 1.25, kFrame + 1e-4);
    EXPECT_EQ(node->animation(), "Idle_EB");
    // Still looping much later.
    for (int i = 0; i < 600; ++i) node->update(kFrame);
    EXPECT_EQ(node->animation(), "Idle_EB");
}

TEST_F(SkeletonTest, SettingAnAnimationDropsTheQueue) {
    auto* node = hopper();
    node->setAnimation(0, "Tap", false);
    node->addAnimation(0, "Wave", true, 0);
    node->setAnimation(0, "Idle_EB", true);
    EXPECT_GE(switchTime(node, "Idle_EB", 5), 5.0f);
}

TEST_F(SkeletonTest, OnceAnimationHoldsItsLastPose) {
    auto* node = hopper();
    node->setAnimation(0, "Wave", false);
    for (int i = 0; i < 120; ++i) node->update(kFrame);
    EXPECT_EQ(node->animation(), "Wave");
    EXPECT_NEAR(node->pose()[2].transform.tx, 10 - 16, 1e-4);  // x offset of the last key
}

TEST_F(SkeletonTest, UnknownAnimationsAndOtherTracksChangeNothing) {
    auto* node = hopper();
    node->setAnimation(0, "Idle_EB", true);
    node->setAnimation(0, "Dance", true);
    node->setAnimation(1, "Tap", false);
    node->addAnimation(0, "Dance", false, 0);
    EXPECT_EQ(node->animation(), "Idle_EB");
    EXPECT_EQ(node->animation(1), "");
    EXPECT_GE(switchTime(node, "Idle_EB", 3), 3.0f);
}

TEST_F(SkeletonTest, SkinsChooseTheRegions) {
    auto* node = hopper();
    node->setSkin("Party");
    EXPECT_EQ(regionName(node->pose()[2]), "party_hat");
    EXPECT_EQ(node->pose()[2].size, eng::Size(32, 28));
    node->setSkin("Winter");  // unknown: the skin stays
    EXPECT_EQ(regionName(node->pose()[2]), "party_hat");
}

TEST_F(SkeletonTest, BoundingBoxFollowsTheNodeTransformInTheParentSpace) {
    struct Case { eng::Vec2 scale; float rotation; eng::Rect expected; };
    // Bounds (-40, 0, 80, 160) at load scale 0.5: x -20..20, y 0..80.
    const Case kCases[] = {
        {{1, 1}, 0, {80, 50, 40, 80}},
        {{-2, 1}, 0, {60, 50, 80, 80}},   // mirrored and widened
        {{1, 1}, 90, {100, 30, 80, 40}},  // a quarter turn clockwise
    };
    for (const Case& c : kCases) {
        eng::Node* parent = eng::Node::create();
        parent->setPosition(500, 500);  // the parent's own place does not count
        auto* node = hopper(0.5f);
        parent->addChild(node);
        node->setPosition(100, 50);
        node->setScale(c.scale.x, c.scale.y);
        node->setRotation(c.rotation);
        const eng::Rect box = node->boundingBox();
        EXPECT_NEAR(box.origin.x, c.expected.origin.x, 1e-3);
        EXPECT_NEAR(box.origin.y, c.expected.origin.y, 1e-3);
        EXPECT_NEAR(box.size.width, c.expected.size.width, 1e-3);
        EXPECT_NEAR(box.size.height, c.expected.size.height, 1e-3);
        // The world box (what the tree shows a bot) is the same box moved by the parent.
        const eng::Rect world = node->worldBox();
        EXPECT_NEAR(world.origin.x, c.expected.origin.x + 500, 1e-3);
        EXPECT_NEAR(world.origin.y, c.expected.origin.y + 500, 1e-3);
        EXPECT_NEAR(world.size.width, c.expected.size.width, 1e-3);
        EXPECT_NEAR(world.size.height, c.expected.size.height, 1e-3);
    }
}

TEST_F(SkeletonTest, AnimatesThroughTheSchedulerInTheRunningScene) {
    eng::Scene* scene = runScene();
    auto* node = hopper();
    node->setAnimation(0, "Tap", false);
    node->addAnimation(0, "Idle_EB", true, 0);
    scene->addChild(node);
    frames(20);
    EXPECT_EQ(node->animation(), "Tap");
    frames(20);
    EXPECT_EQ(node->animation(), "Idle_EB");
}

TEST_F(SkeletonTest, BrokenFilesGiveACharacterThatShowsNothing) {
    std::ofstream(folder / "Bad.json") << "{\"bounds\": [0, 0, 1]}";
    std::ofstream(folder / "Short.atlas") << R"({"picture": "p.png", "regions": {"body": [0, 0, 1, 1]}})";
    std::ofstream(folder / "Hopper.json") << testfiles::readTestData("Hopper.json");
    eng::Assets::instance().setSearchPath({folder.string()});
    struct Case { const char* skeleton; const char* atlas; const char* reported; };
    constexpr Case kCases[] = {{"Bad.json", "Short.atlas", "Bad.json"},
                               {"Absent.json", "Short.atlas", "Absent.json"},
                               {"Hopper.json", "Absent.atlas", "Absent.atlas"},
                               {"Hopper.json", "Short.atlas", "Hopper.json"}};  // regions missing
    for (const Case& c : kCases) {
        auto* node = eng::SkeletonNode::create(c.skeleton, c.atlas);
        node->setPosition(30, 40);
        node->setAnimation(0, "Idle_EB", true);
        node->update(kFrame);
        EXPECT_TRUE(node->pose().empty()) << c.skeleton << " " << c.atlas;
        EXPECT_EQ(node->animation(), "") << c.skeleton << " " << c.atlas;
        EXPECT_EQ(node->boundingBox(), eng::Rect(30, 40, 0, 0));
        EXPECT_EQ(node->file(), c.skeleton);
        EXPECT_EQ(sink.count(std::string("missing ") + c.reported), 1) << c.reported;
    }
}

}  // namespace
