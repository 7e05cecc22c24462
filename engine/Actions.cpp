/*
 * Supplies the single actions that change a node's position, scale, rotation, opacity or
 * visibility, or take it out of the tree, and the curves that reshape their timing. A timed action
 * reads its start values in startWithTarget(), so that must come before step(). Each step() adds
 * the frame time, turns it into progress and hands that to update(). What step() returns is the
 * time it did not use, which a sequence passes on to its next part. The functions in act return
 * autoreleased objects, so whoever keeps one must retain it.
 */
#include <cmath>
#include <numbers>
#include <utility>

#include "engine/ActionKinds.h"
#include "engine/Node.h"

namespace eng {

void Action::startWithTarget(Node* target) { target_ = target; }

// A null target_ is how a stopped action is recognised: step() checks it on entry, and the
// composites check their own after each part they step.
void Action::stop() { target_ = nullptr; }

// Resets everything a run has changed, so a repeat can start the same object again. begin() reads
// the target and is therefore skipped when there is none.
void IntervalAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    done_ = false;
    if (target_) begin();
}

// With a duration of 0.5, 0.48 already elapsed and dt 0.05, the sum is 0.53: update(1) runs and
// about 0.03 is handed back. A duration of 0 ends on the first step, before the division could be
// reached.
float IntervalAction::step(float dt) {
    if (done_ || !target_) return dt;
    elapsed_ += dt;
    const bool ends = elapsed_ + kTimeEpsilon >= duration_;
    update(ends ? 1.0f : static_cast<float>(elapsed_ / duration_));
    if (!ends) return 0;
    done_ = true;
    // An end accepted through the tolerance can lie just short of the duration, so the leftover is
    // held at 0 or above.
    return static_cast<float>(std::max(0.0, elapsed_ - duration_));
}

void InstantAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

// Takes no time, so the whole dt goes back and a sequence carries on within the same frame. done_
// is set before fire(), so a call back that leads back here cannot fire it twice.
float InstantAction::step(float dt) {
    if (!done_) {
        done_ = true;
        if (target_) fire();
    }
    return dt;
}

namespace {

template <class T>
T* made(T* action) {
    action->autorelease();
    return action;
}

Vec2 lerp(Vec2 from, Vec2 delta, float p) { return from + delta * p; }

class Move : public IntervalAction {
public:
    Move(float t, Vec2 v, bool relative) : IntervalAction(t), v_(v), relative_(relative) {}
    Action* clone() const override { return made(new Move(duration_, v_, relative_)); }
    void update(float p) override {
        // The end is set directly at p == 1, because start plus difference may miss it by float
        // rounding.
        if (target_) target_->setPosition(p == 1 ? end_ : lerp(start_, end_ - start_, p));
    }

protected:
    // A relative move fixes its end here and not when it is created, so each repetition of a
    // moveBy goes on from where the node stands.
    void begin() override {
        start_ = target_->position();
        end_ = relative_ ? start_ + v_ : v_;
    }

    Vec2 v_, start_, end_;
    bool relative_;
};

// Hops of height h along the line: h·4·f·(1 − f) with f the progress within one hop.
class Jump : public Move {
public:
    Jump(float t, Vec2 v, bool relative, float height, int jumps)
        : Move(t, v, relative), height_(height), jumps_(jumps > 0 ? jumps : 1) {}
    Action* clone() const override { return made(new Jump(duration_, v_, relative_, height_, jumps_)); }
    void update(float p) override {
        if (!target_) return;
        if (p == 1) return target_->setPosition(end_);
        // With 2 jumps and height 40, p = 0.25 gives f = 0.5 and the full 40 above the line; p =
        // 0.5 gives f = 0, back on the line between hops.
        const float hops = p * static_cast<float>(jumps_);
        const float f = hops - std::floor(hops);
        target_->setPosition(lerp(start_, end_ - start_, p) + Vec2{0, height_ * 4 * f * (1 - f)});
    }

private:
    float height_;
    int jumps_;
};

class Scale : public IntervalAction {
public:
    Scale(float t, float sx, float sy, bool relative) : IntervalAction(t), sx_(sx), sy_(sy), relative_(relative) {}
    Action* clone() const override { return made(new Scale(duration_, sx_, sy_, relative_)); }
    void update(float p) override {
        if (!target_) return;
        if (p == 1) return target_->setScale(endX_, endY_);
        target_->setScale(startX_ + (endX_ - startX_) * p, startY_ + (endY_ - startY_) * p);
    }

private:
    void begin() override {
        startX_ = target_->scaleX();
        startY_ = target_->scaleY();
        // Relative scaling multiplies: a node at 0.5 scaled by 2 ends at 1, and one at 0 stays at
        // 0.
        endX_ = relative_ ? startX_ * sx_ : sx_;
        endY_ = relative_ ? startY_ * sy_ : sy_;
    }

    float sx_, sy_;
    bool relative_;
    float startX_ = 1, startY_ = 1, endX_ = 1, endY_ = 1;
};

class Rotate : public IntervalAction {
public:
    Rotate(float t, float degrees, bool relative) : IntervalAction(t), degrees_(degrees), relative_(relative) {}
    Action* clone() const override { return made(new Rotate(duration_, degrees_, relative_)); }
    void update(float p) override {
        if (!target_) return;
        target_->setRotation(p == 1 ? end_ : start_ + turn_ * p);
    }

private:
    void begin() override {
        start_ = target_->rotation();
        end_ = relative_ ? start_ + degrees_ : degrees_;
        // rotate to goes the short way: the turn is the difference wrapped to [-180, 180].
        turn_ = relative_ ? degrees_ : std::remainder(degrees_ - start_, 360.0f);
    }

    float degrees_;
    bool relative_;
    float start_ = 0, end_ = 0, turn_ = 0;
};

class Fade : public IntervalAction {
public:
    Fade(float t, int to) : IntervalAction(t), to_(to) {}
    Action* clone() const override { return made(new Fade(duration_, to_)); }
    void update(float p) override {
        // Rounded to the nearest whole opacity: fading from 255 to 0, p = 0.5 gives 127.5 and so
        // 128.
        if (target_) target_->setOpacity(static_cast<int>(std::lround(start_ + (to_ - start_) * p)));
    }

private:
    void begin() override { start_ = static_cast<float>(target_->opacity()); }

    int to_;
    float start_ = 255;
};

class Delay : public IntervalAction {
public:
    explicit Delay(float t) : IntervalAction(t) {}
    Action* clone() const override { return made(new Delay(duration_)); }
    // Nothing to set: the wait comes from the time counting in IntervalAction::step().
    void update(float) override {}
};

class Call : public InstantAction {
public:
    explicit Call(std::function<void()> fn) : fn_(std::move(fn)) {}
    Action* clone() const override { return made(new Call(fn_)); }

private:
    void fire() override {
        // An empty std::function would throw when called.
        if (fn_) fn_();
    }
    std::function<void()> fn_;
};

class Show : public InstantAction {
public:
    explicit Show(bool visible) : visible_(visible) {}
    Action* clone() const override { return made(new Show(visible_)); }

private:
    void fire() override { target_->setVisible(visible_); }
    bool visible_;
};

class Place : public InstantAction {
public:
    explicit Place(Vec2 at) : at_(at) {}
    Action* clone() const override { return made(new Place(at_)); }

private:
    void fire() override { target_->setPosition(at_); }
    Vec2 at_;
};

class RemoveSelf : public InstantAction {
public:
    Action* clone() const override { return made(new RemoveSelf()); }

private:
    // Removal may stop this action and clear target_, so nothing is done after it.
    // ActionManager::update() retains the node until the step is over.
    void fire() override { target_->removeFromParent(true); }
};

// Drives an interval action with curved progress. Anything else (a sequence,
// say) has no progress to curve and runs at its own pace.
class Eased : public Action {
public:
    Eased(Action* inner, Easing curve)
        : inner_(inner), interval_(dynamic_cast<IntervalAction*>(inner)), curve_(curve) {
        inner_->retain();
    }
    ~Eased() override { inner_->release(); }
    Action* clone() const override { return made(new Eased(inner_->clone(), curve_)); }
    float duration() const override { return inner_->duration(); }
    bool isDone() const override { return interval_ ? done_ : inner_->isDone(); }
    void startWithTarget(Node* target) override {
        Action::startWithTarget(target);
        // The inner action must be started even though its step() is not used for an interval: its
        // begin() takes the start values that update() works from.
        inner_->startWithTarget(target);
        elapsed_ = 0;
        done_ = false;
    }
    void stop() override {
        inner_->stop();
        Action::stop();
    }
    float step(float dt) override {
        if (!interval_) return inner_->step(dt);
        if (done_ || !target_) return dt;
        elapsed_ += dt;
        const double length = interval_->duration();
        const bool ends = elapsed_ + kTimeEpsilon >= length;
        // The last update gets exactly 1 and not the curve's value, so the target lands on its end
        // whatever the curve returns there.
        interval_->update(ends ? 1.0f : curve_(static_cast<float>(elapsed_ / length)));
        if (!ends) return 0;
        done_ = true;
        return static_cast<float>(std::max(0.0, elapsed_ - length));
    }

private:
    Action* inner_;
    IntervalAction* interval_;
    Easing curve_;
    double elapsed_ = 0;
    bool done_ = false;
};

// Four parabolas that meet at the value 1, where p is about 0.36, 0.73 and 0.91. Between those
// points the value dips to 0.75, 0.9375 and 0.984375, so each bounce is smaller than the last.
float bounceOut(float p) {
    constexpr float k = 7.5625f, w = 2.75f;
    if (p < 1 / w) return k * p * p;
    if (p < 2 / w) {
        p -= 1.5f / w;
        return k * p * p + 0.75f;
    }
    if (p < 2.5f / w) {
        p -= 2.25f / w;
        return k * p * p + 0.9375f;
    }
    p -= 2.625f / w;
    return k * p * p + 0.984375f;
}

}  // namespace

// Rises past 1 to about 1.1 near p = 0.58 and then settles back: a move of 100 units reaches about
// 110 before it returns.
float easeBackOut(float p) {
    constexpr float s = 1.70158f;
    const float q = p - 1;
    return q * q * ((s + 1) * q + s) + 1;
}

float easeBounceInOut(float p) {
    // The first half is the bounce mirrored and the second the bounce itself, each squeezed into
    // half the range; they meet at 0.5.
    return p < 0.5f ? (1 - bounceOut(1 - 2 * p)) / 2 : (bounceOut(2 * p - 1) + 1) / 2;
}

float easeSineOut(float p) { return std::sin(p * std::numbers::pi_v<float> / 2); }

// Scroll views glide to a stop: a fourth-power ease out, fast at first.
float easeAttenuated(float p) {
    // Halfway through the time, q = 0.5 and the result is 1 - 0.0625 = 0.9375.
    const float q = 1 - p;
    return 1 - q * q * q * q;
}

namespace act {
Action* moveTo(float t, Vec2 to) { return made(new Move(t, to, false)); }
Action* moveBy(float t, Vec2 by) { return made(new Move(t, by, true)); }
Action* jumpTo(float t, Vec2 to, float height, int jumps) { return made(new Jump(t, to, false, height, jumps)); }
Action* jumpBy(float t, Vec2 by, float height, int jumps) { return made(new Jump(t, by, true, height, jumps)); }
Action* scaleTo(float t, float s) { return made(new Scale(t, s, s, false)); }
Action* scaleTo(float t, float sx, float sy) { return made(new Scale(t, sx, sy, false)); }
Action* scaleBy(float t, float s) { return made(new Scale(t, s, s, true)); }
Action* scaleBy(float t, float sx, float sy) { return made(new Scale(t, sx, sy, true)); }
Action* rotateTo(float t, float degrees) { return made(new Rotate(t, degrees, false)); }
Action* rotateBy(float t, float degrees) { return made(new Rotate(t, degrees, true)); }
Action* fadeTo(float t, int opacity) { return made(new Fade(t, opacity)); }
// Starts from the opacity the node has at that moment, so a node already at 255 shows no change.
Action* fadeIn(float t) { return fadeTo(t, 255); }
Action* fadeOut(float t) { return fadeTo(t, 0); }
Action* delay(float t) { return made(new Delay(t)); }
Action* call(std::function<void()> fn) { return made(new Call(std::move(fn))); }
Action* show() { return made(new Show(true)); }
Action* hide() { return made(new Show(false)); }
Action* place(Vec2 at) { return made(new Place(at)); }
Action* removeSelf() { return made(new RemoveSelf()); }
// Null in gives null out, which ActionManager::add() and the composites skip; Eased itself needs a
// real inner action.
Action* ease(Action* inner, Easing curve) { return inner ? made(new Eased(inner, curve)) : nullptr; }
}  // namespace act

}  // namespace eng
