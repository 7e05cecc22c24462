// Sequence, spawn and repeat: actions made of actions. Each checks after
// every part it steps whether it was stopped meanwhile (a call back may stop
// its own node's actions), and then touches nothing more.
#include <algorithm>
#include <limits>

#include "engine/ActionKinds.h"
#include "engine/Node.h"

namespace eng {

namespace {

template <class T>
T* made(T* action) {
    action->autorelease();
    return action;
}

// Owns its parts: retained on the way in, released with the composite.
class Composite : public Action {
public:
    explicit Composite(const std::vector<Action*>& parts) {
        for (Action* part : parts) {
            if (!part) continue;
            part->retain();
            parts_.push_back(part);
        }
    }
    ~Composite() override {
        for (Action* part : parts_) part->release();
    }
    bool isDone() const override { return done_; }

protected:
    std::vector<Action*> cloneParts() const {
        std::vector<Action*> copies;
        for (const Action* part : parts_) copies.push_back(part->clone());
        return copies;
    }

    std::vector<Action*> parts_;
    bool done_ = false;
};

// One part after the other; a part that ends inside a frame hands the rest
// of that frame to the next, which takes its start values then.
class Sequence : public Composite {
public:
    using Composite::Composite;
    Action* clone() const override { return made(new Sequence(cloneParts())); }
    float duration() const override {
        float total = 0;
        for (const Action* part : parts_) total += part->duration();
        return total;
    }
    void startWithTarget(Node* target) override {
        Action::startWithTarget(target);
        current_ = 0;
        done_ = false;
        if (!parts_.empty()) parts_[0]->startWithTarget(target);
    }
    void stop() override {
        if (current_ < parts_.size()) parts_[current_]->stop();
        Action::stop();
    }
    float step(float dt) override {
        if (done_ || !target_) return dt;
        float left = dt;
        while (current_ < parts_.size()) {
            Action* part = parts_[current_];
            left = part->step(left);
            if (!target_) return 0;
            if (!part->isDone()) return 0;
            if (++current_ < parts_.size()) parts_[current_]->startWithTarget(target_);
        }
        done_ = true;
        return left;
    }

private:
    std::size_t current_ = 0;
};

// All parts together; it lasts as long as its longest part.
class Spawn : public Composite {
public:
    using Composite::Composite;
    Action* clone() const override { return made(new Spawn(cloneParts())); }
    float duration() const override {
        float longest = 0;
        for (const Action* part : parts_) longest = std::max(longest, part->duration());
        return longest;
    }
    void startWithTarget(Node* target) override {
        Action::startWithTarget(target);
        done_ = false;
        for (Action* part : parts_) part->startWithTarget(target);
    }
    void stop() override {
        for (Action* part : parts_) part->stop();
        Action::stop();
    }
    float step(float dt) override {
        if (done_ || !target_) return dt;
        // The part that needed most of this frame leaves the least of it over.
        float left = dt;
        bool allDone = true;
        for (Action* part : parts_) {
            if (part->isDone()) continue;
            const float partLeft = part->step(dt);
            if (!target_) return 0;
            if (part->isDone()) {
                left = std::min(left, partLeft);
            } else {
                allDone = false;
            }
        }
        if (!allDone) return 0;
        done_ = true;
        return left;
    }
};

class Repeat : public Composite {
public:
    Repeat(Action* inner, unsigned times) : Composite({inner}), times_(times) {}
    Action* clone() const override { return made(new Repeat(parts_[0]->clone(), times_)); }
    float duration() const override {
        if (times_ == act::kForever) return std::numeric_limits<float>::infinity();
        return parts_[0]->duration() * static_cast<float>(times_);
    }
    void startWithTarget(Node* target) override {
        Action::startWithTarget(target);
        done_ = times_ == 0;
        count_ = 0;
        parts_[0]->startWithTarget(target);
    }
    void stop() override {
        parts_[0]->stop();
        Action::stop();
    }
    float step(float dt) override {
        if (done_ || !target_) return dt;
        Action* inner = parts_[0];
        float left = dt;
        for (;;) {
            left = inner->step(left);
            if (!target_ || !inner->isDone()) return 0;
            if (times_ != act::kForever && ++count_ >= times_) {
                done_ = true;
                return left;
            }
            inner->startWithTarget(target_);
            // An instant body, or no time left, waits for the next frame:
            // otherwise this loop would never end.
            if (left <= 0 || inner->duration() <= 0) return 0;
        }
    }

private:
    unsigned times_;
    unsigned count_ = 0;
};

}  // namespace

namespace act {
Action* sequence(std::initializer_list<Action*> steps) { return sequence(std::vector<Action*>(steps)); }
Action* sequence(const std::vector<Action*>& steps) { return made(new Sequence(steps)); }
Action* spawn(std::initializer_list<Action*> parts) { return spawn(std::vector<Action*>(parts)); }
Action* spawn(const std::vector<Action*>& parts) { return made(new Spawn(parts)); }
Action* repeat(Action* inner, unsigned times) { return inner ? made(new Repeat(inner, times)) : nullptr; }
Action* repeatForever(Action* inner) { return repeat(inner, kForever); }
}  // namespace act

}  // namespace eng
