// Where nodes are: transforms, defaults, boxes, rectangle tests, child order.
#include <cmath>

#include "tests/engine/core_fixture.h"

namespace {

using namespace coretest;
using eng::Rect;
using eng::Vec2;

// The tolerance is absolute and per axis, because chained rotation and scaling in floats seldom
// lands exactly on the decimal value.
void expectNear(Vec2 got, Vec2 want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
}

// Compares the lower corner and the size, which together fix the rectangle, so the upper corner
// needs no check of its own.
void expectRect(const Rect& got, const Rect& want) {
    EXPECT_NEAR(got.minX(), want.minX(), 1e-3f);
    EXPECT_NEAR(got.minY(), want.minY(), 1e-3f);
    EXPECT_NEAR(got.size.width, want.size.width, 1e-3f);
    EXPECT_NEAR(got.size.height, want.size.height, 1e-3f);
}

class SpaceTest : public CoreTest {};

TEST_F(SpaceTest, DefaultsOfEachKindOfNode) {
    eng::Node* node = eng::Node::create();
    EXPECT_EQ(node->anchorPoint(), Vec2(0, 0));
    EXPECT_EQ(node->contentSize(), eng::Size(0, 0));
    EXPECT_FALSE(node->ignoresAnchorForPosition());

    eng::Sprite* sprite = eng::Sprite::create("");
    EXPECT_EQ(sprite->anchorPoint(), Vec2(0.5f, 0.5f));

    // The casts give both pointers one type, which the braced list needs. The 1024 x 768 size puts
    // the centre anchor at (512, 384), the point the layer test below scales about.
    for (eng::Node* full : {static_cast<eng::Node*>(eng::Layer::create()), static_cast<eng::Node*>(eng::Scene::create())}) {
        EXPECT_EQ(full->contentSize(), eng::Size(1024, 768));
        EXPECT_EQ(full->anchorPoint(), Vec2(0.5f, 0.5f));
        EXPECT_TRUE(full->ignoresAnchorForPosition());
    }
}

// translate(position) · rotate(clockwise) · scale · translate(−anchor · size)
TEST_F(SpaceTest, NodeToParentTransformOrder) {
    eng::Node* node = eng::Node::create();
    node->setContentSize({100, 50});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(200, 300);
    node->setScale(2, 3);
    node->setRotation(90);
    // To trace (60, 25): minus the anchor offset (50, 25) it is (10, 0), scaled (20, 0), turned
    // clockwise (0, -20), and moved by the position (200, 280). With unequal scales and a quarter
    // turn, swapping scale and rotation would give 30 instead of 20.
    const eng::Affine t = node->nodeToParentTransform();
    // The anchor lands on the position.
    expectNear(t.apply({50, 25}), {200, 300});
    // A point right of the anchor: scaled by 2, then turned a quarter clockwise (down).
    expectNear(t.apply({60, 25}), {200, 280});
    // A point above it: scaled by 3, turned clockwise to the right.
    expectNear(t.apply({50, 35}), {230, 300});
}

TEST_F(SpaceTest, LayerPositionIsItsCornerButItScalesAboutItsCentre) {
    eng::Layer* layer = eng::Layer::create();
    expectNear(layer->convertToWorldSpace({0, 0}), {0, 0});
    layer->setScaleX(0.8f);
    // Squeezed about the window centre: the centre stays, the edges move in.
    expectNear(layer->convertToWorldSpace({512, 384}), {512, 384});
    // The left edge is 512 - 512 * 0.8 = 102.4 and the right edge 512 + 512 * 0.8 = 921.6. Only x
    // is scaled, so y keeps its full 0 to 768.
    expectNear(layer->convertToWorldSpace({0, 0}), {102.4f, 0});
    expectNear(layer->convertToWorldSpace({1024, 768}), {921.6f, 768});
    // The position is added after the scaling, so the centre moves by exactly (10, 20), not by 0.8
    // of it.
    layer->setPosition(10, 20);
    expectNear(layer->convertToWorldSpace({512, 384}), {522, 404});
}

TEST_F(SpaceTest, WorldSpaceRoundTripsThroughParents) {
    eng::Node* parent = eng::Node::create();
    parent->setPosition(100, 100);
    parent->setRotation(30);
    parent->setScale(1.5f);
    eng::Node* child = eng::Node::create();
    child->setPosition(40, -10);
    child->setScale(0.5f, 2);
    parent->addChild(child);
    // The child's unequal scale sits under the parent's rotation, so the way back must undo the
    // parent first and the child second; any other order misses (7, 9).
    const Vec2 world = child->convertToWorldSpace({7, 9});
    expectNear(child->convertToNodeSpace(world), {7, 9});
}

TEST_F(SpaceTest, ZeroScaleNodeHoldsNoPoint) {
    eng::Node* node = eng::Node::create();
    node->setContentSize({10, 10});
    node->setScale(0);
    // A scale of 0 has no inverse. The conversion must still give a finite x, and a point outside
    // the node's 10 x 10 box, so that a hit test on a collapsed node fails.
    const Vec2 local = node->convertToNodeSpace({0, 0});
    EXPECT_TRUE(std::isfinite(local.x));
    EXPECT_FALSE(Rect(0, 0, 10, 10).containsPoint(local));
}

TEST_F(SpaceTest, BoundingBoxIsInParentSpaceAndWorldBoxInDesignSpace) {
    eng::Node* parent = eng::Node::create();
    parent->setPosition(100, 0);
    parent->setScale(2);
    eng::Node* box = eng::Node::create();
    box->setContentSize({10, 20});
    box->setAnchorPoint({0.5f, 0.5f});
    box->setPosition(50, 50);
    parent->addChild(box);
    // The anchor is the middle of a 10 x 20 box, so the corner is (50 - 5, 50 - 10). The parent's
    // scale and position do not enter here.
    expectRect(box->boundingBox(), {45, 40, 10, 20});
    // The parent doubles the corner and the size and then adds its position: 100 + 2 * 45 = 190
    // and 2 * 40 = 80.
    expectRect(box->worldBox(), {190, 80, 20, 40});
    // A quarter turn about the anchor swaps the sides, so the corner becomes (50 - 10, 50 - 5).
    box->setRotation(90);
    expectRect(box->boundingBox(), {40, 45, 20, 10});
}

TEST_F(SpaceTest, RectangleTestsAreInclusive) {
    const Rect r(0, 0, 10, 10);
    struct Case { Vec2 p; bool inside; };
    constexpr Case kPoints[] = {{{0, 0}, true}, {{10, 10}, true}, {{10, 5}, true},
                                {{10.001f, 5}, false}, {{-0.001f, 5}, false}, {{5, 10.001f}, false}};
    for (const Case& c : kPoints) EXPECT_EQ(r.containsPoint(c.p), c.inside) << c.p.x << "," << c.p.y;

    struct Pair { Rect other; bool meets; };
    const Pair kRects[] = {{{10, 0, 5, 5}, true},         // touching edges
                           {{10, 10, 5, 5}, true},        // touching corners
                           {{5, 5, 0, 0}, true},          // zero size inside
                           {{10.5f, 0, 5, 5}, false},
                           {{0, -5.5f, 5, 5}, false}};
    // Each pair is tested both ways round, since the answer must not depend on which rectangle is
    // asked.
    for (const Pair& p : kRects) {
        EXPECT_EQ(r.intersectsRect(p.other), p.meets);
        EXPECT_EQ(p.other.intersectsRect(r), p.meets);
    }
}

// Lists the tags in the order in which the parent holds its children, without sorting, so the
// comparison sees the stored order itself.
std::vector<int> tags(const eng::Node* parent) {
    std::vector<int> out;
    for (const eng::Node* child : parent->children()) out.push_back(child->tag());
    return out;
}

TEST_F(SpaceTest, ChildrenByZThenArrivalAndNewZIsANewArrival) {
    eng::Node* parent = eng::Node::create();
    constexpr int kZ[] = {2, 0, -1, 0, 2};
    // Each tag equals the order of arrival, so ties can be read off: z -1 holds tag 2, z 0 holds 1
    // then 3, and z 2 holds 0 then 4.
    for (int i = 0; i < 5; ++i) parent->addChild(eng::Node::create(), kZ[i], i);
    EXPECT_EQ(tags(parent), (std::vector<int>{2, 1, 3, 0, 4}));
    // Same z again: it goes after its siblings of that z.
    parent->childByTag(1)->setLocalZOrder(0);
    EXPECT_EQ(tags(parent), (std::vector<int>{2, 3, 1, 0, 4}));
    // Tag 4 joins z -1 behind tag 2, which was there first.
    parent->childByTag(4)->setLocalZOrder(-1);
    EXPECT_EQ(tags(parent), (std::vector<int>{2, 4, 3, 1, 0}));
}

TEST_F(SpaceTest, RunningFollowsTheSceneAndRemovalReleases) {
    eng::Scene* scene = runScene();
    bool dead = false;
    Probe* probe = Probe::create(&dead);
    eng::Node* holder = eng::Node::create();
    holder->addChild(probe);
    EXPECT_FALSE(probe->isRunning());
    scene->addChild(holder);
    EXPECT_TRUE(probe->isRunning());
    // The count includes the scene itself: scene, holder and probe.
    EXPECT_EQ(scene->subtreeCount(), 3u);
    // Draining gives up the references that creation left to the pool, so from here the tree alone
    // keeps holder and probe alive.
    eng::AutoreleasePool::drain();
    EXPECT_FALSE(dead);
    // This extra reference lets the test still question the probe once the tree has dropped it.
    // The holder has none, so it must not be used after its removal.
    probe->retain();
    holder->removeFromParent();
    EXPECT_FALSE(probe->isRunning());
    EXPECT_FALSE(dead);
    probe->release();  // the last reference: the parent let go of it
    EXPECT_TRUE(dead);
}

}  // namespace
