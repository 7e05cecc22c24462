// Schedules and the frame: when timers fire, the order inside a frame, and
// scene replacement destroying the old tree with nothing of it left to run.
#include <string>
#include <vector>

#include "tests/engine/core_fixture.h"

namespace {

using namespace coretest;
namespace act = eng::act;

// Runs the scheduler, the action manager and the director one frame of 1/60 s at a time, and
// compares the frame numbers, counts or order strings that callbacks record. Tests of timers alone
// mostly use keptNode(), which holds a node outside any scene; tests of scene changes start with
// runScene() and then ask the director for a replacement. The callbacks write to locals of the
// test by reference, so none may run after the test body has returned. Engine state is shared by
// the whole process, and the fixture resets it before and after each test.
class FrameTest : public CoreTest {};

// A delay and the frame it should fire on, shared by both one-shot tests; the second one adds 1 to
// each expected frame.
struct OnceCase {
    float delay;
    int frame;  // first frame at which at least `delay` has passed
};
// 0.05 s is exactly 3 frames and 0.1 s is 6, so a rounding error in the added-up frame times must
// not push a timer one frame later. A delay of 0 still waits for the next frame and does not fire
// inside scheduleOnce.
constexpr OnceCase kOnce[] = {{0, 1}, {1.0f / 60, 1}, {0.05f, 3}, {0.1f, 6}, {0.5f, 30}, {1.0f, 60}};

TEST_F(FrameTest, OneShotFiresOnTheFirstFrameAfterItsDelay) {
    for (const OnceCase& c : kOnce) {
        eng::Node* node = keptNode();
        int firedAt = 0, fires = 0, frame = 0;
        node->scheduleOnce([&] {
            // The loop counter is captured by reference, so this stores the number of the frame
            // being run.
            firedAt = frame;
            ++fires;
        }, c.delay, "once");
        EXPECT_TRUE(node->isScheduled("once"));
        // 90 frames go well past the longest delay of 60, so a second firing would show up in
        // `fires`.
        for (frame = 1; frame <= 90; ++frame) frames(1);
        EXPECT_EQ(fires, 1) << c.delay;
        EXPECT_EQ(firedAt, c.frame) << c.delay;
        // The key is free again once the one-shot has fired.
        EXPECT_FALSE(node->isScheduled("once"));
    }
}

// Scheduled by a per-frame update, which runs before the timers of its
// frame: the delay still counts from the next frame on.
TEST_F(FrameTest, OneShotFromAPerFrameUpdateCountsFromTheNextFrame) {
    for (const OnceCase& c : kOnce) {
        eng::Node* node = keptNode();
        int firedAt = 0, fires = 0, frame = 0;
        eng::Scheduler::instance().scheduleUpdate(node, [&](float) {
            // Schedules on frame 1 only. Scheduling again on later frames under the same key would
            // replace the waiting timer each time.
            if (frame != 1) return;
            node->scheduleOnce([&] {
                firedAt = frame;
                ++fires;
            }, c.delay, "once");
        });
        for (frame = 1; frame <= 90; ++frame) frames(1);
        EXPECT_EQ(fires, 1) << c.delay;
        // A delay of 0 asked for in frame 1 fires on frame 2, and 0.05 s fires on frame 4.
        EXPECT_EQ(firedAt, 1 + c.frame) << c.delay;
        // The kept node lives until TearDown, so its update has to be stopped here, before the
        // locals it refers to go out of scope and the next pass runs more frames.
        node->unscheduleUpdate();
    }
}

TEST_F(FrameTest, RepeatingFiresEveryIntervalFirstAfterOne) {
    eng::Node* node = keptNode();
    std::vector<int> firedAt;
    int frame = 0;
    node->schedule([&](float) { firedAt.push_back(frame); }, 0.25f, "tick");
    for (frame = 1; frame <= 60; ++frame) frames(1);
    // 0.25 s is 15 frames, and the intervals must not drift over four rounds.
    EXPECT_EQ(firedAt, (std::vector<int>{15, 30, 45, 60}));
    node->unschedule("tick");
    frames(30);
    // Two more calls would have fallen into these 30 frames had the timer survived.
    EXPECT_EQ(firedAt.size(), 4u);
}

TEST_F(FrameTest, ReschedulingTheSameKeyReplaces) {
    eng::Node* node = keptNode();
    std::vector<std::string> fired;
    node->scheduleOnce([&] { fired.push_back("first"); }, 0.1f, "k");
    node->scheduleOnce([&] { fired.push_back("other key"); }, 0.1f, "j");
    frames(3);
    node->scheduleOnce([&] { fired.push_back("second"); }, 0.2f, "k");  // counts from now
    frames(10);
    // This is frame 13. The first "k" would have fired on frame 6 together with "j"; its
    // replacement, made after frame 3 with 12 frames to wait, is due on frame 15.
    EXPECT_EQ(fired, (std::vector<std::string>{"other key"}));
    frames(2);
    EXPECT_EQ(fired, (std::vector<std::string>{"other key", "second"}));
}

TEST_F(FrameTest, OneShotMayRescheduleItself) {
    eng::Node* node = keptNode();
    int fires = 0;
    // The function captures itself by reference, so this local must outlive the last firing.
    std::function<void()> again = [&] {
        // Schedules under the very key that is firing at this moment, so the finished timer must
        // not take the new one away with it.
        if (++fires < 3) node->scheduleOnce(again, 0, "again");
    };
    node->scheduleOnce(again, 0, "again");
    frames(10);
    EXPECT_EQ(fires, 3);
}

// Inside a frame: the pending scene, per-frame updates, timers in the order
// they were scheduled, actions in the order they were started, the pool, the drawer.
TEST_F(FrameTest, OrderInsideAFrame) {
    std::vector<std::string> order;
    runScene();
    auto& director = eng::Director::instance();
    director.setSceneObserver([&](eng::Scene*) { order.push_back("scene"); });
    director.setDrawer([&](eng::Scene*) {
        // The pool is measured while drawing, so the label itself shows whether it was drained
        // before the drawer ran.
        order.push_back(eng::AutoreleasePool::size() == 0 ? "draw (pool empty)" : "draw");
    });
    eng::Scene* next = eng::Scene::create();
    director.replaceScene(next);
    eng::Node* node = eng::Node::create();
    next->addChild(node);
    // Actions, timers and the update are set up in mixed order, the update last, so the expected
    // list cannot come from the order of these calls.
    node->runAction(act::call([&] { order.push_back("action 1"); }));
    node->schedule([&](float) { order.push_back("timer 1"); }, 0, "t1");
    // A timer with no target still takes its turn after "t1".
    eng::Scheduler::instance().scheduleOnce(nullptr, "t2", 0, [&] { order.push_back("timer 2"); });
    node->runAction(act::call([&] { order.push_back("action 2"); }));
    eng::Scheduler::instance().scheduleUpdate(node, [&](float) { order.push_back("update"); });
    eng::Sprite::create("");  // left for the pool
    frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"scene", "update", "timer 1", "timer 2", "action 1", "action 2",
                                               "draw (pool empty)"}));
}

// A gate that is not ready keeps the running scene going, frames and all,
// and the replacement happens on the first frame it lets through.
TEST_F(FrameTest, AHeldReplacementKeepsTheOldSceneRunning) {
    eng::Scene* old = runScene();
    auto& director = eng::Director::instance();
    int oldUpdates = 0;
    eng::Node* ticking = eng::Node::create();
    old->addChild(ticking);
    eng::Scheduler::instance().scheduleUpdate(ticking, [&](float) { ++oldUpdates; });
    bool ready = false;
    int asked = 0;
    eng::Scene* next = eng::Scene::create();
    // The gate is given the waiting scene, not the running one. While it answers false the request
    // stays pending and is put to it again on the next frame.
    director.setSceneGate([&](eng::Scene* pending) {
        EXPECT_EQ(pending, next);
        ++asked;
        return ready;
    });
    director.replaceScene(next);
    frames(3);
    EXPECT_EQ(director.runningScene(), old);
    EXPECT_EQ(oldUpdates, 3);
    EXPECT_EQ(asked, 3);
    ready = true;
    frames(1);
    EXPECT_EQ(director.runningScene(), next);
    frames(1);
    // Three refusals and one consent make 4; the fifth frame has nothing pending.
    EXPECT_EQ(asked, 4) << "asked only while a replacement waits";
}

// A scene whose files are not here yet is not even built: the running one
// goes on, and it is built and let in on the first frame its files are here.
TEST_F(FrameTest, AReplacementWaitsForItsFilesBeforeItIsBuilt) {
    eng::Scene* old = runScene();
    auto& director = eng::Director::instance();
    bool here = false;
    std::vector<std::string> asked;
    director.setFilesCheck([&](const std::string& screen) {
        asked.push_back(screen);
        return here;
    });
    eng::Scene* built = nullptr;
    // The builder sets `built` as it returns, so a null `built` proves that it has not been
    // called.
    director.replaceSceneWhenReady("Next", [&] { return built = eng::Scene::create(); });
    frames(3);
    EXPECT_EQ(built, nullptr);
    EXPECT_EQ(director.runningScene(), old);
    EXPECT_TRUE(director.isWaitingForFiles());
    EXPECT_EQ(asked, std::vector<std::string>(4, "Next")) << "once when asked, then once a frame";
    here = true;
    frames(1);
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(director.runningScene(), built);
    EXPECT_FALSE(director.isWaitingForFiles());
}

TEST_F(FrameTest, WithoutAFilesCheckTheSceneIsBuiltAtOnce) {
    runScene();
    auto& director = eng::Director::instance();
    eng::Scene* built = nullptr;
    director.replaceSceneWhenReady("Next", [&] { return built = eng::Scene::create(); });
    // No frame has run yet, so the builder must have been called inside replaceSceneWhenReady
    // itself.
    ASSERT_NE(built, nullptr);
    frames(1);
    EXPECT_EQ(director.runningScene(), built);
}

TEST_F(FrameTest, ALaterReplacementDropsOneWaitingForItsFiles) {
    runScene();
    auto& director = eng::Director::instance();
    bool here = false;
    director.setFilesCheck([&](const std::string&) { return here; });
    int builds = 0;
    director.replaceSceneWhenReady("Slow", [&] {
        ++builds;
        return eng::Scene::create();
    });
    eng::Scene* other = eng::Scene::create();
    // A plain replacement cancels the request that waits for files, not just its place in the
    // queue.
    director.replaceScene(other);
    frames(1);
    here = true;
    // The files are here now, so a request still held would be built in these frames.
    frames(2);
    EXPECT_EQ(builds, 0);
    EXPECT_EQ(director.runningScene(), other);
}

TEST_F(FrameTest, StoppedAnimationRunsNoFrames) {
    eng::Node* node = keptNode();
    int fires = 0;
    node->scheduleOnce([&] { ++fires; }, 0, "k");
    eng::Director::instance().stopAnimation();
    frames(5);
    EXPECT_EQ(fires, 0);
    eng::Director::instance().startAnimation();
    // The timer was held back, not dropped, and fires on the first frame after the restart.
    frames(1);
    EXPECT_EQ(fires, 1);
}

TEST_F(FrameTest, ReplacingASceneDestroysTheOldTreeAndItsPendingCallBacks) {
    eng::Scene* old = runScene();
    bool sceneDead = false, childDead = false;
    // A probe directly under the scene tells of the scene's end, since Probe is a Node and cannot
    // itself be run as a scene.
    Probe* layer = Probe::create(&sceneDead);
    old->addChild(layer);
    Probe* child = Probe::create(&childDead);
    layer->addChild(child);
    int calls = 0;
    // All of this is still waiting when the swap comes on frame 5: "tick" is first due on frame 6,
    // and the two delays of 0.5 s on frame 30 or later.
    child->scheduleOnce([&] { ++calls; }, 0.5f, "later");
    child->schedule([&](float) { ++calls; }, 0.1f, "tick");
    layer->runAction(act::sequence({act::delay(0.5f), act::call([&] { ++calls; })}));
    auto* listener = eng::TouchListener::create();
    listener->onBegan = [&](const eng::Touch&) { return ++calls > 0; };
    eng::EventDispatcher::instance().addTouchListener(listener, child);
    frames(3);

    // Asked for from inside a call back: the old tree lives to the end of the frame.
    eng::Scene* next = eng::Scene::create();
    layer->runAction(act::call([&] {
        eng::Director::instance().replaceScene(next);
        EXPECT_FALSE(childDead);
    }));
    // Pending scenes are taken up at the start of a frame. The action runs later in this one, so
    // the swap has to wait for the next.
    frames(1);
    EXPECT_FALSE(sceneDead);
    EXPECT_EQ(eng::Director::instance().runningScene(), old);
    frames(1);
    EXPECT_TRUE(sceneDead);
    EXPECT_TRUE(childDead);
    EXPECT_EQ(eng::Director::instance().runningScene(), next);
    EXPECT_EQ(eng::EventDispatcher::instance().listenerCount(), 0u);
    // These totals cover the whole engine. The new scene has registered nothing, so any entry left
    // would belong to the old tree.
    EXPECT_EQ(eng::Scheduler::instance().total(), 0u);
    EXPECT_EQ(eng::ActionManager::instance().total(), 0u);
    calls = 0;
    // 60 frames outlast both timers and the action sequence, and the touch after them would reach
    // a listener left behind.
    frames(60);
    eng::EventDispatcher::instance().dispatchTouch(eng::TouchPhase::Began, 0, {1, 1});
    EXPECT_EQ(calls, 0);
}

TEST_F(FrameTest, ReplacingTheRunningSceneWithItselfKeepsIt) {
    eng::Scene* scene = runScene();
    bool dead = false;
    Probe* probe = Probe::create(&dead);
    scene->addChild(probe);
    // 60 units in 1 s make 30 units after 30 frames. A probe that had lost its action in the swap
    // would fall short of that.
    probe->runAction(act::moveBy(1, {60, 0}));
    eng::Director::instance().replaceScene(scene);
    frames(30);
    EXPECT_FALSE(dead);
    EXPECT_TRUE(probe->isRunning());
    EXPECT_NEAR(probe->x(), 30, 1e-3f);
    eng::resetEngine();  // the probe must go while `dead` still exists
    EXPECT_TRUE(dead);
}

TEST_F(FrameTest, NodeRemovedWithCleanupLosesSchedulesAndListeners) {
    eng::Scene* scene = runScene();
    eng::Node* parent = eng::Node::create();
    eng::Node* child = eng::Node::create();
    // Keeps the parent, and through it the child, alive after the removal. The registrations must
    // therefore go through cleanup and not through destruction, and the child can still be asked.
    eng::RefPtr<eng::Node> hold(parent);
    scene->addChild(parent);
    parent->addChild(child);
    int calls = 0;
    child->schedule([&](float) { ++calls; }, 0, "tick");
    child->scheduleUpdate();
    eng::EventDispatcher::instance().addKeyListener(eng::KeyListener::create(), child);
    // The registrations sit on the child while the parent is removed, so cleanup has to reach down
    // the tree.
    parent->removeFromParent(true);
    EXPECT_FALSE(child->isScheduled("tick"));
    EXPECT_EQ(eng::Scheduler::instance().total(), 0u);
    EXPECT_EQ(eng::EventDispatcher::instance().listenerCount(), 0u);
    frames(3);
    EXPECT_EQ(calls, 0);
}

TEST_F(FrameTest, SurfaceMapsOntoTheDesignAreaByExactFit) {
    auto& director = eng::Director::instance();
    // The surface is 2048 x 768 against a design area of 1024 x 768, so x is halved while y keeps
    // its scale: each axis is stretched on its own.
    director.setSurfaceSize({2048, 1536 / 2});
    const eng::Vec2 topLeft = director.surfaceToDesign({0, 0});
    const eng::Vec2 bottomRight = director.surfaceToDesign({2048, 768});
    const eng::Vec2 middle = director.surfaceToDesign({1024, 384});
    // Surface y grows downwards and design y upwards, so 0 becomes 768 and 768 becomes 0.
    EXPECT_EQ(topLeft, eng::Vec2(0, 768));
    EXPECT_EQ(bottomRight, eng::Vec2(1024, 0));
    EXPECT_EQ(middle, eng::Vec2(512, 384));
}

}  // namespace
