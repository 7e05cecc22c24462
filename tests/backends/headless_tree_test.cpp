// The running scene's node tree as the tree command shows it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "backends/control/HeadlessRuntime.h"
#include "backends/control/TreeDump.h"
#include "engine/Engine.h"
#include "tests/backends/headless_probe.h"

namespace {

using headless::HeadlessRuntime;
using nlohmann::json;

// Compares an array of numbers to within 0.001. The size is asserted before the loop because the
// index isn't checked when reading. A failed ASSERT leaves this helper but not the test that
// called it.
void expectNumbers(const json& got, std::initializer_list<double> want, const char* field) {
    ASSERT_TRUE(got.is_array()) << field;
    ASSERT_EQ(got.size(), want.size()) << field;
    std::size_t i = 0;
    for (double w : want) EXPECT_NEAR(got[i++].get<double>(), w, 1e-3) << field << "[" << i - 1 << "]";
}

// Gives the test a way to reach the marker node after launch. The pointer isn't owned and is
// filled in by buildScene.
struct Built {
    eng::Node* marker = nullptr;
};

// Builds a layer with three children at z 5, 1 and -1, added in that order, so drawing order
// reverses them: emitter, marker, front. The tests find the children by these positions.
void buildScene(Built& built) {
    eng::Scene* scene = nullptr;
    probe::NamedLayer* layer = probe::sceneWithLayer("W4_ProbeView", scene);
    // Added out of drawing order on purpose: the tree lists children as drawn.
    eng::Node* front = eng::Node::create();
    front->setTag(3);
    layer->addChild(front, 5);
    eng::Node* marker = eng::Node::create();
    // With the scale below, 40 by 20 becomes 80 by 60. The anchor is the middle, so the box starts
    // at 100 - 40 = 60 and 200 - 30 = 170.
    marker->setContentSize({40, 20});
    marker->setAnchorPoint({0.5f, 0.5f});
    marker->setPosition(100, 200);
    marker->setScale(2, 3);
    marker->setRotation(0);
    marker->setOpacity(254);
    marker->setVisible(false);
    marker->setTag(42);
    layer->addChild(marker, 1);
    // Both actions last five seconds, so they are still counted as running in a tree taken right
    // after launch.
    marker->runAction(eng::act::delay(5));
    marker->runAction(eng::act::fadeOut(5));
    eng::ParticleEmitter* sparkle = eng::ParticleEmitter::createWithConfig(eng::ParticleConfig{});
    sparkle->setPosition(300, 400);
    layer->addChild(sparkle, -1);
    built.marker = marker;
    eng::Director::instance().runWithScene(scene);
}

// The tree is read with no frame run, so it must show the nodes just as launch left them.
TEST(HeadlessTree, ShowsEveryFieldOfEachNode) {
    Built built;
    HeadlessRuntime runtime([&built] { buildScene(built); });
    const json answer = json::parse(runtime.handleLine("{\"op\":\"tree\"}"));
    ASSERT_EQ(answer.at("ok"), true);
    const json& scene = answer.at("tree");
    EXPECT_EQ(scene.at("type"), "Scene");
    ASSERT_EQ(scene.at("children").size(), 1u);
    const json& layer = scene.at("children")[0];
    EXPECT_EQ(layer.at("type"), "Layer");
    EXPECT_EQ(layer.at("class"), "W4_ProbeView");
    // No surface was asked for, and the layer then measures 1024 by 768.
    expectNumbers(layer.at("size"), {1024, 768}, "size");
    expectNumbers(layer.at("box"), {0, 0, 1024, 768}, "box");

    const json& kids = layer.at("children");
    ASSERT_EQ(kids.size(), 3u);
    EXPECT_EQ(kids[0].at("type"), "Particle");
    EXPECT_EQ(kids[0].at("z"), -1);
    EXPECT_EQ(kids[1].at("tag"), 42);
    EXPECT_EQ(kids[2].at("tag"), 3);
    EXPECT_EQ(kids[2].at("z"), 5);

    const json& marker = kids[1];
    EXPECT_EQ(marker.at("type"), "Node");
    // A plain node still has "class" and "file", as empty strings, so a reader needn't test for
    // them. Fields that belong to one kind of node, "emitting" and "animation", are left out
    // altogether, as checked below.
    EXPECT_EQ(marker.at("class"), "");
    EXPECT_EQ(marker.at("file"), "");
    EXPECT_EQ(marker.at("z"), 1);
    expectNumbers(marker.at("pos"), {100, 200}, "pos");
    expectNumbers(marker.at("anchor"), {0.5, 0.5}, "anchor");
    expectNumbers(marker.at("scale"), {2, 3}, "scale");
    EXPECT_EQ(marker.at("rot"), 0.0);
    EXPECT_EQ(marker.at("opacity"), 254);
    EXPECT_EQ(marker.at("visible"), false);
    expectNumbers(marker.at("size"), {40, 20}, "size");
    // Scaled about its anchor at (100, 200): 80 wide, 60 high.
    expectNumbers(marker.at("box"), {60, 170, 80, 60}, "box");
    EXPECT_EQ(marker.at("actions"), 2);
    EXPECT_TRUE(marker.at("children").empty());
    EXPECT_FALSE(marker.contains("emitting"));
    EXPECT_FALSE(marker.contains("animation"));

    const json& emitter = kids[0];
    EXPECT_EQ(emitter.at("emitting"), true);
    expectNumbers(emitter.at("box"), {300, 400, 0, 0}, "an emitter's box is its point");
}

TEST(HeadlessTree, FollowsTheSceneAsItChanges) {
    Built built;
    HeadlessRuntime runtime([&built] { buildScene(built); });
    // Index 1 is the marker's place in drawing order. The result is a copy, which matters because
    // the tree passed in is a temporary.
    auto markerOf = [](const json& tree) { return tree.at("children")[0].at("children")[1]; };

    // Changed on the live node after launch: each call to tree() has to read the scene afresh.
    built.marker->setRotation(90);
    built.marker->setVisible(true);
    // 5.1 s is 306 frames, a little past the five seconds the actions take.
    runtime.step(5.1);  // both of its actions end
    const json marker = markerOf(runtime.tree());
    EXPECT_EQ(marker.at("rot"), 90.0);
    EXPECT_EQ(marker.at("visible"), true);
    EXPECT_EQ(marker.at("opacity"), 0) << "faded out";
    EXPECT_EQ(marker.at("actions"), 0);
    // A quarter turn swaps the box's sides: 60 wide, 80 high about the same centre.
    expectNumbers(marker.at("box"), {70, 160, 60, 80}, "box");
}

// Neither node needs its files to be listed: the tree repeats the name it was created with. Both
// are added without a z of their own and keep the order in which they were added.
TEST(HeadlessTree, ShowsWhatASpriteOrCharacterDisplays) {
    HeadlessRuntime runtime([] {
        eng::Scene* scene = nullptr;
        probe::NamedLayer* layer = probe::sceneWithLayer("ProbeLayer", scene);
        layer->addChild(eng::Sprite::create("Missing_Picture.png"));
        eng::SkeletonNode* hero = eng::SkeletonNode::create("Hero.json", "Hero.atlas");
        layer->addChild(hero);
        eng::Director::instance().runWithScene(scene);
    });
    const json kids = runtime.tree().at("children")[0].at("children");
    ASSERT_EQ(kids.size(), 2u);
    EXPECT_EQ(kids[0].at("type"), "Sprite");
    EXPECT_EQ(kids[0].at("file"), "Missing_Picture.png");
    expectNumbers(kids[0].at("size"), {0, 0}, "a missing picture is empty");
    EXPECT_EQ(kids[1].at("type"), "Skeleton");
    EXPECT_EQ(kids[1].at("file"), "Hero.json");
    // The field is present for a skeleton even before an animation has been started.
    EXPECT_EQ(kids[1].at("animation"), "");
}

// A float widened to double shows digits it never had: 0.3f becomes 0.300000011920929. plainNumber
// has to give the double of the shortest decimal that still names the float, so 0.3 here and
// 0.33333334 for a third. The comparison is exact, as a tolerance would hide the very difference
// being tested.
TEST(HeadlessTree, NumbersShowAsTheirShortDecimals) {
    struct Case { float value; double shown; };
    constexpr Case kCases[] = {
        {0.3f, 0.3}, {1.0f / 3, 0.33333334}, {512.5f, 512.5}, {-0.8f, -0.8}, {1e-7f, 1e-7},
        {16777216.0f, 16777216.0}, {0.0f, 0.0},
    };
    for (const Case& c : kCases) EXPECT_EQ(headless::plainNumber(c.value), c.shown) << c.value;
    // NaN isn't equal to itself, so it can't be a row in the table. It passes through unchanged,
    // and since JSON has no such number it is written as null.
    EXPECT_TRUE(std::isnan(headless::plainNumber(std::nanf(""))));
    EXPECT_EQ(json(headless::plainNumber(std::nanf(""))).dump(), "null");
}

}  // namespace
