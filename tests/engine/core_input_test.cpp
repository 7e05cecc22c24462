// The event dispatcher: who is asked first, claiming, swallowing, the on /
// off switch, single touch and keys.
#include <string>
#include <vector>

#include "tests/engine/core_fixture.h"

namespace {

using namespace coretest;
using eng::TouchPhase;

// Sends touches and keys straight to the event dispatcher, without running a frame, and checks
// what the listeners record. SetUp starts a scene because listeners are heard only while their
// node is in the running one. What a listener returns from onBegan decides whether it hears the
// rest of the touch and, with swallowTouches, whether the listeners below it are asked. The
// dispatcher remembers the finger that is down from call to call, so a test has to end one touch
// before it can begin the next.
class InputTest : public CoreTest {
protected:
    // The base SetUp resets the engine, so the scene has to be started after it or it would be
    // lost.
    void SetUp() override {
        CoreTest::SetUp();
        scene_ = runScene();
    }

    // A node in the tree with a listener that records what it hears as "name:phase".
    struct Options {
        // Returned from onBegan; true keeps the listener in the touch for its later phases.
        bool claims = false;
        bool swallows = false;
    };
    eng::Node* listening(eng::Node* parent, int z, const std::string& name, Options o) {
        eng::Node* node = eng::Node::create();
        parent->addChild(node, z);
        auto* l = eng::TouchListener::create();
        l->swallowTouches = o.swallows;
        // The name and options are copied into the callbacks because the parameters are gone when
        // a touch arrives. `heard` is shared by the listeners, which is what makes their order
        // visible.
        l->onBegan = [this, name, o](const eng::Touch&) {
            heard.push_back(name + ":began");
            return o.claims;
        };
        l->onMoved = [this, name](const eng::Touch&) { heard.push_back(name + ":moved"); };
        l->onEnded = [this, name](const eng::Touch&) { heard.push_back(name + ":ended"); };
        l->onCancelled = [this, name](const eng::Touch&) { heard.push_back(name + ":cancelled"); };
        eng::EventDispatcher::instance().addTouchListener(l, node);
        return node;
    }
    // The point plays no part in who hears the touch: the nodes are given no size, and the
    // listeners do not look at the location.
    static void touch(TouchPhase phase, int id = 0) {
        eng::EventDispatcher::instance().dispatchTouch(phase, id, {10, 20});
    }
    void tap(int id = 0) {
        touch(TouchPhase::Began, id);
        touch(TouchPhase::Moved, id);
        touch(TouchPhase::Ended, id);
    }

    // A plain pointer, good for as long as the director runs this scene.
    eng::Scene* scene_ = nullptr;
    std::vector<std::string> heard;
};

using Heard = std::vector<std::string>;

// Drawing order here: c (z -1 under a), a, a's child d, b. Asked the other way round.
TEST_F(InputTest, TopmostListenerIsAskedFirst) {
    eng::Node* a = listening(scene_, 0, "a", {});
    listening(scene_, 1, "b", {});
    // z counts between siblings only. "b" lies above "a" and with it above all of its children,
    // while -1 puts "c" under its own parent.
    listening(a, -1, "c", {});
    listening(a, 0, "d", {});
    touch(TouchPhase::Began);
    EXPECT_EQ(heard, (Heard{"b:began", "d:began", "a:began", "c:began"}));
}

TEST_F(InputTest, ZOrderAndArrivalDecideBetweenSiblings) {
    eng::Node* first = listening(scene_, 0, "first", {});
    listening(scene_, 0, "second", {});
    touch(TouchPhase::Began);
    // The touch must be ended although nobody claimed it, or the next began would be ignored.
    touch(TouchPhase::Ended);
    // The value does not change, but setting it still moves the node behind its sibling in arrival
    // order, which turns the second pair round.
    first->setLocalZOrder(0);  // a new arrival: now drawn last, so asked first
    touch(TouchPhase::Began);
    EXPECT_EQ(heard, (Heard{"second:began", "first:began", "first:began", "second:began"}));
}

TEST_F(InputTest, OnlyClaimersHearTheRestOfTheTouch) {
    listening(scene_, 0, "low", {.claims = true});
    listening(scene_, 1, "mid", {});
    listening(scene_, 2, "top", {.claims = true});
    tap();
    // "top" claims without swallowing, so the two below are still asked; "mid" returned false and
    // is left out from then on.
    EXPECT_EQ(heard, (Heard{"top:began", "mid:began", "low:began", "top:moved", "low:moved", "top:ended",
                            "low:ended"}));
}

TEST_F(InputTest, ClaimingSwallowerStopsLowerListeners) {
    listening(scene_, 0, "low", {.claims = true});
    listening(scene_, 1, "passes", {.claims = false, .swallows = true});  // swallows only what it claims
    listening(scene_, 2, "top", {.claims = true, .swallows = true});
    listening(scene_, 3, "above", {});
    tap();
    // "above" is asked first and lets the touch pass. "top" then claims and swallows it, so the
    // two below are never asked, not even "low", which would have claimed.
    EXPECT_EQ(heard, (Heard{"above:began", "top:began", "top:moved", "top:ended"}));
}

TEST_F(InputTest, SwitchOffDropsEverythingAndForgetsTheTouch) {
    listening(scene_, 0, "n", {.claims = true});
    auto& dispatcher = eng::EventDispatcher::instance();
    touch(TouchPhase::Began);
    dispatcher.setEnabled(false);
    touch(TouchPhase::Moved);
    touch(TouchPhase::Ended);  // dropped: no end ever reaches the listener
    // A began sent while switched off is dropped as well, so the moved and ended that follow the
    // switch on belong to no touch.
    touch(TouchPhase::Began);
    dispatcher.setEnabled(true);
    touch(TouchPhase::Moved);  // the old touch is forgotten
    touch(TouchPhase::Ended);
    EXPECT_EQ(heard, (Heard{"n:began"}));
    // A fresh touch is heard at once, so the one whose end was dropped no longer holds the finger.
    tap();
    EXPECT_EQ(heard, (Heard{"n:began", "n:began", "n:moved", "n:ended"}));
}

TEST_F(InputTest, SecondFingerIsIgnoredUntilTheFirstLifts) {
    listening(scene_, 0, "n", {.claims = true});
    touch(TouchPhase::Began, 1);
    touch(TouchPhase::Began, 2);
    touch(TouchPhase::Moved, 2);
    // The end of the ignored finger must not end the touch of finger 1.
    touch(TouchPhase::Ended, 2);
    touch(TouchPhase::Ended, 1);
    // The id refused before is accepted now that finger 1 has lifted.
    tap(2);
    EXPECT_EQ(heard, (Heard{"n:began", "n:ended", "n:began", "n:moved", "n:ended"}));
}

TEST_F(InputTest, UnclaimedTouchStillHoldsTheFinger) {
    listening(scene_, 0, "n", {});
    touch(TouchPhase::Began, 1);
    // What counts is the finger being down, not a claim: finger 1 has not lifted, so finger 2 is
    // not put to the listener.
    touch(TouchPhase::Began, 2);
    EXPECT_EQ(heard, (Heard{"n:began"}));
}

TEST_F(InputTest, ListenersHearOnlyWhileTheirNodeIsInTheRunningScene) {
    eng::Node* node = listening(scene_, 0, "n", {.claims = true});
    // Without this reference the removal could destroy the node before it is added again.
    eng::RefPtr<eng::Node> hold(node);
    node->removeFromParent(false);  // out of the scene, listener kept
    tap();
    EXPECT_TRUE(heard.empty());
    // The listener works again along with its node and is not registered a second time.
    scene_->addChild(node);
    touch(TouchPhase::Began);
    // Cleanup takes the listener away while it holds a claimed touch, so the ended that follows
    // has nobody to go to.
    node->removeFromParent(true);  // cleaned up mid-touch
    touch(TouchPhase::Ended);
    EXPECT_EQ(heard, (Heard{"n:began"}));
    EXPECT_EQ(eng::EventDispatcher::instance().listenerCount(), 0u);
}

TEST_F(InputTest, HandlerMayRemoveTheNodesBelowIt) {
    eng::Node* low = listening(scene_, 0, "low", {});
    auto* top = eng::TouchListener::create();
    top->onBegan = [&](const eng::Touch&) {
        // "low" is next in line when it disappears, so the dispatcher has to notice a removal made
        // during its own round.
        low->removeFromParent();
        // Not claiming leaves the way down open, so the silence of "low" comes from its removal
        // alone.
        return false;
    };
    eng::Node* owner = eng::Node::create();
    scene_->addChild(owner, 5);
    eng::EventDispatcher::instance().addTouchListener(top, owner);
    tap();
    EXPECT_TRUE(heard.empty());
}

TEST_F(InputTest, TouchCarriesItsLocations) {
    eng::Node* node = eng::Node::create();
    scene_->addChild(node);
    auto* l = eng::TouchListener::create();
    // Touches are copied, since the reference passed to a handler need not last beyond the call.
    std::vector<eng::Touch> touches;
    l->onBegan = [&](const eng::Touch& t) {
        touches.push_back(t);
        // Without this claim the two moves would not arrive.
        return true;
    };
    l->onMoved = [&](const eng::Touch& t) { touches.push_back(t); };
    eng::EventDispatcher::instance().addTouchListener(l, node);
    auto& dispatcher = eng::EventDispatcher::instance();
    dispatcher.dispatchTouch(TouchPhase::Began, 0, {1, 2});
    dispatcher.dispatchTouch(TouchPhase::Moved, 0, {3, 4});
    dispatcher.dispatchTouch(TouchPhase::Moved, 0, {5, 6});
    ASSERT_EQ(touches.size(), 3u);
    EXPECT_EQ(touches[2].location, eng::Vec2(5, 6));
    // It takes two moves to tell the previous point from the start: after {1, 2}, {3, 4} and {5,
    // 6}, the previous one is {3, 4} and the start stays {1, 2}.
    EXPECT_EQ(touches[2].previousLocation, eng::Vec2(3, 4));
    EXPECT_EQ(touches[2].startLocation, eng::Vec2(1, 2));
}

TEST_F(InputTest, KeysReachListenersUnlessSwitchedOff) {
    eng::Node* node = eng::Node::create();
    scene_->addChild(node);
    auto* keys = eng::KeyListener::create();
    // Any other code is recorded as "other", so a mixed-up key fails the comparison.
    keys->onPressed = [&](eng::KeyCode k) { heard.push_back(k == eng::KeyCode::Back ? "back:pressed" : "other"); };
    keys->onReleased = [&](eng::KeyCode k) { heard.push_back(k == eng::KeyCode::Back ? "back:released" : "other"); };
    auto& dispatcher = eng::EventDispatcher::instance();
    dispatcher.addKeyListener(keys, node);
    dispatcher.dispatchKey(eng::KeyCode::Back, true);
    dispatcher.dispatchKey(eng::KeyCode::Back, false);
    dispatcher.setEnabled(false);
    // The switch that stops touches stops keys too.
    dispatcher.dispatchKey(eng::KeyCode::Back, true);
    EXPECT_EQ(heard, (Heard{"back:pressed", "back:released"}));
}

TEST_F(InputTest, SwitchObserverHearsEveryCall) {
    std::vector<bool> switches;
    auto& dispatcher = eng::EventDispatcher::instance();
    dispatcher.setSwitchObserver([&](bool on) { switches.push_back(on); });
    for (bool on : {false, false, true, true}) dispatcher.setEnabled(on);
    // Four calls give four entries; a value equal to the one before is passed on as well.
    EXPECT_EQ(switches, (std::vector<bool>{false, false, true, true}));
}

}  // namespace
