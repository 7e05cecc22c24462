#pragma once
// The two families every action is built from (engine use only).
#include "engine/Actions.h"

namespace eng {

// Timing tolerance: float frame times summed over a duration may fall short
// of it by rounding; an action that is this close counts as ended.
inline constexpr double kTimeEpsilon = 1e-6;

// An action over a duration: it maps progress in [0, 1] to the target's
// values. Easings drive update() with curved progress, which may overshoot.
class IntervalAction : public Action {
public:
    void startWithTarget(Node* target) override;
    float step(float dt) override;
    bool isDone() const override { return done_; }
    float duration() const override { return duration_; }
    // Sets the target's values for progress p; p == 1 lands exactly on the end.
    virtual void update(float p) = 0;

protected:
    explicit IntervalAction(float t) : duration_(t > 0 ? t : 0) {}
    virtual void begin() {}  // takes the start values from the target

    float duration_;

private:
    double elapsed_ = 0;
    bool done_ = false;
};

// Happens once, on the first step after it starts.
class InstantAction : public Action {
public:
    void startWithTarget(Node* target) override;
    float step(float dt) override;
    bool isDone() const override { return done_; }

protected:
    virtual void fire() = 0;

private:
    bool done_ = false;
};

}  // namespace eng
