#pragma once
// One activity opened on a fresh headless launch, as its tests start it: the
// set-up's virtual time and wall clock kept, input state, the layer's points
// on the screen, touches and drags, and a frame-by-frame watch.
#include <functional>

#include "app/Helpers.h"
#include "engine/Clock.h"
#include "engine/Input.h"
#include "tests/support/GameFixture.h"

namespace gametest {

template <class View>
class ActivityFixture : public GameFixture {
protected:
    View* open(const Launch& how = {}) {
        launch(how);
        setUpTime_ = now();
        setUpClock_ = eng::now();
        replace(View::createScene());
        step(kFrame);  // the replacement, then the touch registration
        clearEvents();
        view_ = dynamic_cast<View*>(layer());
        return view_;
    }
    View& view() { return *view_; }
    // The wall clock (epoch seconds) when the activity was set up.
    double setUpClock() const { return setUpClock_; }
    double sinceSetUp() const { return now() - setUpTime_; }
    void stepToSinceSetUp(double t) { stepTo(setUpTime_ + t); }
    static bool inputOn() { return eng::EventDispatcher::instance().isEnabled(); }
    // Where a point of the layer shows on the screen (the layer may be squeezed).
    eng::Vec2 onScreen(eng::Vec2 inLayer) const { return view_->convertToWorldSpace(inLayer); }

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

    View* view_ = nullptr;
    double setUpTime_ = 0;
    double setUpClock_ = 0;
};

}  // namespace gametest
