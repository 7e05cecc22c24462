#pragma once
// The one event dispatcher: single-touch listeners with scene-graph priority,
// keyboard listeners, and an on / off switch for all input.
#include <functional>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace eng {

class Node;

struct Touch {
    int id = 0;
    Vec2 location;       // design units
    Vec2 startLocation;  // where it began
    Vec2 previousLocation;
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class TouchListener : public Ref {
public:
    static TouchListener* create();
    std::function<bool(const Touch&)> onBegan;  // true claims the touch
    std::function<void(const Touch&)> onMoved;
    std::function<void(const Touch&)> onEnded;
    std::function<void(const Touch&)> onCancelled;
    bool swallowTouches = false;
    bool enabled = true;

protected:
    TouchListener() = default;
};

enum class KeyCode { Back, Other };

class KeyListener : public Ref {
public:
    static KeyListener* create();
    std::function<void(KeyCode)> onPressed;
    std::function<void(KeyCode)> onReleased;

protected:
    KeyListener() = default;
};

class EventDispatcher {
public:
    static EventDispatcher& instance();

    // The listener belongs to the node: it hears events while the node is in
    // the running scene and is dropped when the node is cleaned up.
    void addTouchListener(TouchListener* l, Node* owner);
    void addKeyListener(KeyListener* l, Node* owner);
    void removeListenersOf(Node* owner);
    void removeAll();

    // While off, every input event is dropped.
    void setEnabled(bool on);
    bool isEnabled() const { return enabled_; }
    void setSwitchObserver(std::function<void(bool)> fn) { onSwitch_ = std::move(fn); }

    // Entry points for backends: a touch id lets only the first finger through.
    void dispatchTouch(TouchPhase phase, int id, Vec2 designLocation);
    void dispatchKey(KeyCode key, bool pressed);

    std::size_t listenerCount() const;
    // No listeners, no touch, switched on, no observer (tests and shutdown).
    void reset();

private:
    struct TouchEntry { RefPtr<TouchListener> l; Node* owner; };
    struct KeyEntry { RefPtr<KeyListener> l; Node* owner; };
    void began(const Touch& touch);
    // Still registered, enabled and with its owner in the running scene.
    bool hears(const TouchListener* l) const;

    std::vector<TouchEntry> touch_;  // in order of registration
    std::vector<KeyEntry> keys_;
    std::vector<RefPtr<TouchListener>> claimed_;
    bool enabled_ = true;
    bool tracking_ = false;
    Touch current_;
    std::function<void(bool)> onSwitch_;
};

}  // namespace eng
