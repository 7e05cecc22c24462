#pragma once
// Timed actions. An action begins when a node runs it (its start values are
// taken then) and advances by each later frame's time. Factories return
// autoreleased actions; the node that runs one retains it.
#include <functional>
#include <initializer_list>
#include <unordered_map>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace eng {

class Node;

class Action : public Ref {
public:
    virtual void startWithTarget(Node* target);
    // Advances by dt seconds; returns the part of dt left over after the action
    // ended inside it (0 while it runs), so sequences hand the rest on.
    virtual float step(float dt) = 0;
    virtual bool isDone() const = 0;
    virtual void stop();
    virtual float duration() const { return 0; }
    virtual Action* clone() const = 0;  // a fresh copy, not started
    Node* target() const { return target_; }
    void setTag(int t) { tag_ = t; }
    int tag() const { return tag_; }

protected:
    Node* target_ = nullptr;
    int tag_ = -1;
};

// Progress p in [0, 1] -> eased progress.
using Easing = float (*)(float);
float easeBackOut(float p);
float easeBounceInOut(float p);
float easeSineOut(float p);
float easeAttenuated(float p);  // decelerating ease out of scroll views

namespace act {
// Interval actions.
Action* moveTo(float t, Vec2 to);
Action* moveBy(float t, Vec2 by);
Action* jumpTo(float t, Vec2 to, float height, int jumps);
Action* jumpBy(float t, Vec2 by, float height, int jumps);
Action* scaleTo(float t, float s);
Action* scaleTo(float t, float sx, float sy);
Action* scaleBy(float t, float s);
Action* scaleBy(float t, float sx, float sy);
Action* rotateTo(float t, float degrees);  // the shortest way round
Action* rotateBy(float t, float degrees);
Action* fadeTo(float t, int opacity);
Action* fadeIn(float t);
Action* fadeOut(float t);
Action* delay(float t);
// Instant actions.
Action* call(std::function<void()> fn);
Action* show();
Action* hide();
Action* place(Vec2 at);
Action* removeSelf();
// Composites.
Action* sequence(std::initializer_list<Action*> steps);
Action* sequence(const std::vector<Action*>& steps);
Action* spawn(std::initializer_list<Action*> parts);
Action* spawn(const std::vector<Action*>& parts);
constexpr unsigned kForever = 4294967295u;
Action* repeat(Action* inner, unsigned times);  // kForever stands for forever
Action* repeatForever(Action* inner);
// Easing of an interval action.
Action* ease(Action* inner, Easing curve);
inline Action* backOut(Action* a) { return ease(a, easeBackOut); }
inline Action* bounceInOut(Action* a) { return ease(a, easeBounceInOut); }
inline Action* sineOut(Action* a) { return ease(a, easeSineOut); }
}  // namespace act

// Runs every action of every node, in the order they were started.
class ActionManager {
public:
    static ActionManager& instance();
    void add(Action* action, Node* target);
    void remove(Action* action);
    void removeByTag(Node* target, int tag);
    void removeAll(Node* target);
    int count(const Node* target) const;
    void update(float dt);
    std::size_t total() const;
    void reset();  // stops and drops every action

private:
    // An entry removed during an update stays (not live) until the update
    // ends, so an action is never destroyed while it is stepping.
    struct Entry {
        Action* action;
        Node* target;
        bool live;
    };
    void kill(Entry& e);
    void sweep();

    std::vector<Entry> entries_;
    std::unordered_map<const Node*, int> counts_;
    int updating_ = 0;
};

}  // namespace eng
