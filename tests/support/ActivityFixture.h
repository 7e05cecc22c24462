#pragma once
// One activity opened on a fresh headless launch (or just opened by a
// chooser), as its tests start it: the set-up's virtual time and wall clock
// kept, input state, the layer's points on the screen, touches and drags,
// and a frame-by-frame watch. Every activity's fixture starts here, the
// kit's test activity included.
#include <functional>
#include <string>
#include <vector>

#include "app/Helpers.h"
#include "engine/Clock.h"
#include "engine/Input.h"
#include "tests/support/GameFixture.h"

namespace gametest {

// What does not depend on the activity's class.
class AnyActivityFixture : public GameFixture {
protected:
    // Launches as `how` says, runs `beforeSetUp` (if any), then sets
    // activity A up in place of the home screen.
    template <class A>
    A* openScene(const Launch& how, const std::function<void()>& beforeSetUp = {}) {
        launch(how);
        if (beforeSetUp) beforeSetUp();
        setUpTime_ = now();
        setUpClock_ = eng::now();
        replace(A::createScene());
        step(kFrame);  // the replacement, then the touch registration
        clearEvents();
        return dynamic_cast<A*>(layer());
    }
    // The wall clock (epoch seconds) when the activity was set up.
    double setUpClock() const { return setUpClock_; }
    // The virtual time of the set-up.
    double setUpTime() const { return setUpTime_; }
    double sinceSetUp() const { return now() - setUpTime_; }
    void stepToSinceSetUp(double t) { stepTo(setUpTime_ + t); }
    // Times (since set-up) of every sound effect of `file`.
    std::vector<double> sfxTimes(const std::string& file) {
        std::vector<double> times;
        for (const auto& e : sfx(file)) times.push_back(e["t"].get<double>() - setUpTime_);
        return times;
    }
    static bool inputOn() { return eng::EventDispatcher::instance().isEnabled(); }

    // Touches at screen points.
    void touchDown(eng::Vec2 p) { runtime().touch(eng::TouchPhase::Began, p.x, p.y); }
    void touchMove(eng::Vec2 p) { runtime().touch(eng::TouchPhase::Moved, p.x, p.y); }
    void touchUp(eng::Vec2 p) { runtime().touch(eng::TouchPhase::Ended, p.x, p.y); }
    // Touch at `from`, slide to `to` over a few frames, lift there.
    void drag(eng::Vec2 from, eng::Vec2 to) {
        touchDown(from);
        for (int k = 1; k <= 4; ++k) {
            step(kFrame);
            touchMove(from + (to - from) * (static_cast<float>(k) / 4));
        }
        touchUp(to);
    }

    // Frame by frame: the first time since set-up `seen` holds, or -1.
    double firstTimeWhen(const std::function<bool()>& seen, double until) {
        while (sinceSetUp() < until) {
            if (seen()) return sinceSetUp();
            step(kFrame);
        }
        return -1;
    }

    double setUpTime_ = 0;
    double setUpClock_ = 0;
};

template <class View>
class ActivityFixture : public AnyActivityFixture {
protected:
    View* open(const Launch& how = {}) {
        view_ = openScene<View>(how);
        return view_;
    }
    // The activity a chooser has just opened; its set-up counts from now.
    View* adoptRunningView() {
        setUpTime_ = now();
        view_ = dynamic_cast<View*>(layer());
        return view_;
    }
    View& view() { return *view_; }
    // Where a point of the layer shows on the screen (the layer may be squeezed).
    eng::Vec2 onScreen(eng::Vec2 inLayer) const { return view_->convertToWorldSpace(inLayer); }
    // A touch at a point of the layer, where the layer shows it.
    void touchLayer(eng::TouchPhase phase, eng::Vec2 p) {
        const eng::Vec2 w = onScreen(p);
        runtime().touch(phase, w.x, w.y);
    }

    View* view_ = nullptr;
};

}  // namespace gametest
