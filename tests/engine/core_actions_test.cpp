// Timed actions: easing curves, timing without drift, jumps, turns, and the
// safety of call backs that stop or destroy their own node.
#include <cmath>
#include <string>
#include <vector>

#include "tests/engine/core_fixture.h"

namespace {

using namespace coretest;
using eng::Vec2;
namespace act = eng::act;

// Most tests here drive the action manager directly, without a running scene. A step is a sixtieth
// of a second, so steps(30) is half a second.
class ActionsTest : public CoreTest {
protected:
    static void steps(int n) {
        for (int i = 0; i < n; ++i) eng::ActionManager::instance().update(kFrame);
    }
};

// `p` is the share of the time gone by, 0 to 1, and `expected` the share of the way covered.
struct EaseCase {
    const char* name;
    eng::Easing curve;
    float p, expected;
};

// Each curve is pinned at both ends, where it must give 0 and 1, and at points between.
// bounceInOut is symmetric about its middle: 0.1171875 at a quarter and 0.8828125 at three
// quarters add up to 1.
constexpr EaseCase kEasings[] = {
    {"backOut", eng::easeBackOut, 0.0f, 0.0f},
    {"backOut", eng::easeBackOut, 0.5f, 1.0876975f},  // overshoots
    {"backOut", eng::easeBackOut, 1.0f, 1.0f},
    {"bounceInOut", eng::easeBounceInOut, 0.0f, 0.0f},
    {"bounceInOut", eng::easeBounceInOut, 0.25f, 0.1171875f},
    {"bounceInOut", eng::easeBounceInOut, 0.5f, 0.5f},
    {"bounceInOut", eng::easeBounceInOut, 0.75f, 0.8828125f},
    {"bounceInOut", eng::easeBounceInOut, 0.9f, 0.97f},
    {"bounceInOut", eng::easeBounceInOut, 1.0f, 1.0f},
    {"sineOut", eng::easeSineOut, 0.0f, 0.0f},
    {"sineOut", eng::easeSineOut, 1.0f / 3, 0.5f},
    {"sineOut", eng::easeSineOut, 0.5f, 0.70710678f},
    {"sineOut", eng::easeSineOut, 1.0f, 1.0f},
    {"attenuated", eng::easeAttenuated, 0.0f, 0.0f},
    {"attenuated", eng::easeAttenuated, 0.5f, 0.9375f},
    {"attenuated", eng::easeAttenuated, 1.0f, 1.0f},
};

TEST_F(ActionsTest, EasingValues) {
    for (const EaseCase& c : kEasings) EXPECT_NEAR(c.curve(c.p), c.expected, 1e-5f) << c.name << " at " << c.p;
}

TEST_F(ActionsTest, AttenuatedEasingDecelerates) {
    // Starts at the curve's whole rise, so the first tenth has to cover less than everything.
    float previousStep = 1;
    for (int i = 1; i <= 10; ++i) {
        const float step = eng::easeAttenuated(i / 10.0f) - eng::easeAttenuated((i - 1) / 10.0f);
        EXPECT_GT(step, 0);
        EXPECT_LT(step, previousStep);
        previousStep = step;
    }
}

TEST_F(ActionsTest, EasedMoveLandsExactlyAndOvershootsOnTheWay) {
    eng::Node* node = eng::Node::create();
    node->runAction(act::backOut(act::moveTo(0.5f, {100, 0})));
    float furthest = 0;
    // Looks after every step, because the overshoot is gone by the end. The final position is
    // compared exactly: the last step must land on the target itself, not on a rounded sum.
    for (int i = 0; i < 30; ++i) {
        steps(1);
        furthest = std::max(furthest, node->x());
    }
    EXPECT_GT(furthest, 100);
    EXPECT_EQ(node->position(), Vec2(100, 0));
    EXPECT_FALSE(node->isBusy());
}

// {delay 0.1; call} forever, a minute of frames: no element may cost a frame.
TEST_F(ActionsTest, RepeatedSequenceDoesNotDrift) {
    // A minute holds 600 rounds of 0.1 s, six frames each. Were one frame lost per round, each
    // would take seven and only about 514 calls would come.
    eng::Node* node = eng::Node::create();
    int fired = 0;
    node->runAction(act::repeatForever(act::sequence({act::delay(0.1f), act::call([&] { ++fired; })})));
    steps(3600);
    EXPECT_NEAR(fired, 600, 1);
    EXPECT_TRUE(node->isBusy());
}

TEST_F(ActionsTest, SequenceHandsLeftoverTimeOn) {
    // A hundred delays of 10 ms: 1 s in all, not a hundred frames.
    std::vector<eng::Action*> parts(100, nullptr);
    for (auto& part : parts) part = act::delay(0.01f);
    // Zero means "not yet", which is why the frame count below starts at 1.
    int doneAtFrame = 0, frame = 0;
    parts.push_back(act::call([&] { doneAtFrame = frame; }));
    eng::Node* node = eng::Node::create();
    node->runAction(act::sequence(parts));
    for (frame = 1; frame <= 120 && !doneAtFrame; ++frame) steps(1);
    EXPECT_NEAR(doneAtFrame, 60, 1);
}

// The delay is over after 30 frames, but the call must wait for the move's 60.
TEST_F(ActionsTest, SpawnLastsAsLongAsItsLongestPart) {
    eng::Node* node = eng::Node::create();
    int doneAtFrame = 0, frame = 0;
    node->runAction(act::sequence({act::spawn({act::delay(0.5f), act::moveBy(1.0f, {60, 0})}),
                                   act::call([&] { doneAtFrame = frame; })}));
    for (frame = 1; frame <= 90 && !doneAtFrame; ++frame) steps(1);
    EXPECT_NEAR(doneAtFrame, 60, 1);
    EXPECT_EQ(node->position(), Vec2(60, 0));
}

TEST_F(ActionsTest, StartValuesAreTakenWhenRun) {
    eng::Node* node = eng::Node::create();
    node->runAction(act::moveTo(1.0f, {10, 0}));
    node->setPosition(100, 0);  // after the start: the move still goes from 0
    steps(30);
    EXPECT_NEAR(node->x(), 5, 0.2f);
    // In a sequence, a later part starts from where the earlier one ended.
    node->runAction(act::sequence({act::delay(1.0f), act::moveBy(0.5f, {0, 20})}));
    steps(30);
    // The delay is only half over here. The move reads its start when its turn comes, so it goes
    // from 100 to 120; a start read when the sequence was run would give another end.
    node->setPosition(node->x(), 100);
    steps(60);
    EXPECT_NEAR(node->y(), 120, 1e-3f);
}

// Two hops in one second put the first peak at 0.25 s: x is 10 + 25 = 35 and y is 20 + 50 = 70.
TEST_F(ActionsTest, JumpArcPeaksMidHopAndEndsOnTarget) {
    eng::Node* node = eng::Node::create();
    node->setPosition(10, 20);
    node->runAction(act::jumpBy(1.0f, {100, 0}, 50, 2));
    steps(15);  // a quarter: the top of the first hop
    EXPECT_NEAR(node->x(), 35, 0.5f);
    EXPECT_NEAR(node->y(), 70, 0.5f);
    steps(15);  // half way: between the hops, on the line
    EXPECT_NEAR(node->y(), 20, 0.5f);
    steps(30);
    EXPECT_EQ(node->position(), Vec2(110, 20));

    // The target is a place here, not an offset. The height is added to the straight line between
    // the ends, so the peak is at 13.85 + 40 = 53.85.
    node->runAction(act::jumpTo(0.5f, {-3.3f, 7.7f}, 40, 1));
    steps(15);
    EXPECT_NEAR(node->y(), (20 + 7.7f) / 2 + 40, 0.5f);
    steps(15);
    EXPECT_EQ(node->position(), Vec2(-3.3f, 7.7f));
}

// Angles in degrees; `halfWay` is not brought into 0 to 360, so it shows which way the node
// turned.
struct Turn {
    float from, to, halfWay;
};
constexpr Turn kTurns[] = {
    {350, 10, 360},   // across 0 upwards
    {10, 350, 0},     // across 0 downwards
    {0, 270, -45},    // three quarters right is one quarter left
    {0, 90, 45},
    {-170, 170, -180},
    {720, 45, 742.5f},
};

TEST_F(ActionsTest, RotateToTakesTheShortWay) {
    for (const Turn& t : kTurns) {
        eng::Node* node = eng::Node::create();
        node->setRotation(t.from);
        node->runAction(act::rotateTo(1.0f, t.to));
        steps(30);
        EXPECT_NEAR(node->rotation(), t.halfWay, 0.5f) << t.from << " -> " << t.to;
        steps(30);
        // The end is the angle asked for, not the one turned to: 350 to 10 passes 360 and would
        // stop at 370, yet must read 10.
        EXPECT_EQ(node->rotation(), t.to);
    }
}

// Hiding and showing take no time, so the first step already hides the node, and the timed parts
// last 0.5 + 0.25 s, 45 steps in all. scaleBy multiplies: 2 becomes 3 across and 1 down.
TEST_F(ActionsTest, ScaleFadeAndVisibility) {
    eng::Node* node = eng::Node::create();
    node->setScale(2);
    node->setOpacity(255);
    node->runAction(act::sequence({act::hide(), act::spawn({act::scaleBy(0.5f, 1.5f, 0.5f), act::fadeOut(0.5f)}),
                                   act::show(), act::fadeTo(0.25f, 128)}));
    steps(1);
    EXPECT_FALSE(node->isVisible());
    steps(29);
    EXPECT_EQ(node->scaleX(), 3);
    EXPECT_EQ(node->scaleY(), 1);
    EXPECT_EQ(node->opacity(), 0);
    steps(15);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->opacity(), 128);
}

// Ten seconds leave the counted repeat long finished and removed, so one action is still running.
TEST_F(ActionsTest, RepeatCountsAndForever) {
    eng::Node* node = eng::Node::create();
    int three = 0, forever = 0;
    node->runAction(act::repeat(act::sequence({act::delay(0.1f), act::call([&] { ++three; })}), 3));
    node->runAction(act::repeat(act::sequence({act::delay(0.1f), act::call([&] { ++forever; })}), act::kForever));
    steps(600);
    EXPECT_EQ(three, 3);
    EXPECT_NEAR(forever, 100, 1);
    EXPECT_EQ(node->numberOfRunningActions(), 1);
}

// A body without duration uses up no time, so handing on what is left would loop for ever inside a
// single step. One round a frame is the rule.
TEST_F(ActionsTest, InstantBodyRepeatsOncePerFrame) {
    eng::Node* node = eng::Node::create();
    int calls = 0;
    node->runAction(act::repeatForever(act::call([&] { ++calls; })));
    steps(10);
    EXPECT_EQ(calls, 10);
}

// The stop comes from inside the sequence being stepped, which must not go on to its next part.
// The move stops with it, a tenth of the way along, at x 10.
TEST_F(ActionsTest, CallBackMayStopItsOwnNodesActions) {
    eng::Node* node = eng::Node::create();
    bool after = false;
    node->runAction(act::moveBy(1.0f, {100, 0}));
    node->runAction(act::sequence({act::delay(0.1f), act::call([node] { node->stopAllActions(); }),
                                   act::call([&] { after = true; }), act::moveBy(1, {0, 100})}));
    steps(120);
    EXPECT_FALSE(after);
    EXPECT_FALSE(node->isBusy());
    EXPECT_EQ(node->y(), 0);
    EXPECT_NEAR(node->x(), 10, 2);
}

// The stop must take only the actions there were, not the one started right after it. Both parts
// need 0.1 + 0.5 s, 36 of the 60 frames.
TEST_F(ActionsTest, CallBackMayStopAndRestartItsNode) {
    eng::Node* node = eng::Node::create();
    node->runAction(act::sequence({act::delay(0.1f), act::call([node] {
                                       node->stopAllActions();
                                       node->runAction(act::moveTo(0.5f, {50, 0}));
                                   })}));
    steps(60);
    EXPECT_EQ(node->position(), Vec2(50, 0));
    EXPECT_FALSE(node->isBusy());
}

// The scene holds the probe, so removeSelf destroys it in the middle of its own sequence, with a
// second action running on it. The move of no duration would touch the node at once if the
// sequence went on.
TEST_F(ActionsTest, NodeDestroyedMidStepIsNotTouchedAfter) {
    eng::Scene* scene = runScene();
    bool dead = false, later = false;
    Probe* probe = Probe::create(&dead);
    scene->addChild(probe);
    probe->runAction(act::sequence({act::delay(0.1f), act::removeSelf(), act::moveBy(0, {1, 1}),
                                    act::call([&] { later = true; })}));
    probe->runAction(act::repeatForever(act::rotateBy(0.5f, 90)));
    frames(60);
    EXPECT_TRUE(dead);
    EXPECT_FALSE(later);
    EXPECT_EQ(eng::ActionManager::instance().total(), 0u);
}

TEST_F(ActionsTest, RemovalWithCleanupDropsActionsWithoutKeepsThem) {
    eng::Scene* scene = runScene();
    eng::Node* kept = eng::Node::create();
    eng::Node* cleaned = eng::Node::create();
    // Keeps both nodes alive after the scene lets them go, so their actions can still be counted.
    eng::RefPtr<eng::Node> holdKept(kept), holdCleaned(cleaned);
    for (eng::Node* n : {kept, cleaned}) {
        scene->addChild(n);
        n->runAction(act::moveBy(1, {10, 0}));
    }
    kept->removeFromParent(false);
    cleaned->removeFromParent(true);
    EXPECT_EQ(kept->numberOfRunningActions(), 1);
    EXPECT_EQ(cleaned->numberOfRunningActions(), 0);
}

TEST_F(ActionsTest, CloneIsAFreshCopy) {
    eng::Node* a = eng::Node::create();
    eng::Node* b = eng::Node::create();
    int calls = 0;
    eng::Action* original = act::sequence({act::moveBy(0.5f, {10, 0}), act::call([&] { ++calls; })});
    a->runAction(original);
    steps(15);
    // The original is half way through by now. The copy must start from the beginning: had it
    // inherited the progress, b would stop short of 10. Its call is copied too, so the counter
    // reaches 2.
    b->runAction(original->clone());
    steps(30);
    EXPECT_EQ(a->position(), Vec2(10, 0));
    EXPECT_NEAR(b->x(), 10, 1e-4f);
    EXPECT_EQ(calls, 2);
}

}  // namespace
