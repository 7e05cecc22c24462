#pragma once
// One activity opened on a fresh headless launch, as its tests start it: the
// set-up's virtual time and wall clock kept, input state, the layer's points
// on the screen, and a frame-by-frame watch.
#include <functional>

#include "app/Helpers.h"
#include "engine/Clock.h"
#include "engine/Input.h"
#include "support/GameFixture.h"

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
