#include "engine/Input.h"

#include <algorithm>
#include <unordered_map>

#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Trace.h"

namespace eng {

namespace {

// Drawing order of the running scene: z < 0 children, then the node, then
// the other children. Listeners are asked from the end of it backwards.
void numberInDrawingOrder(const Node* node, std::unordered_map<const Node*, std::size_t>& rank) {
    const auto& children = node->children();
    auto child = children.begin();
    for (; child != children.end() && (*child)->localZOrder() < 0; ++child) numberInDrawingOrder(*child, rank);
    rank.emplace(node, rank.size());
    for (; child != children.end(); ++child) numberInDrawingOrder(*child, rank);
}

}  // namespace

TouchListener* TouchListener::create() { return static_cast<TouchListener*>((new TouchListener())->autorelease()); }

KeyListener* KeyListener::create() { return static_cast<KeyListener*>((new KeyListener())->autorelease()); }

EventDispatcher& EventDispatcher::instance() {
    // Leaked on purpose: nodes may still die while statics are torn down.
    static auto* dispatcher = new EventDispatcher();
    return *dispatcher;
}

void EventDispatcher::addTouchListener(TouchListener* l, Node* owner) {
    if (l && owner) touch_.push_back({l, owner});
}

void EventDispatcher::addKeyListener(KeyListener* l, Node* owner) {
    if (l && owner) keys_.push_back({l, owner});
}

void EventDispatcher::removeListenersOf(Node* owner) {
    std::erase_if(touch_, [owner](const TouchEntry& e) { return e.owner == owner; });
    std::erase_if(keys_, [owner](const KeyEntry& e) { return e.owner == owner; });
}

void EventDispatcher::removeAll() {
    touch_.clear();
    keys_.clear();
    claimed_.clear();
    tracking_ = false;
}

void EventDispatcher::reset() {
    removeAll();
    enabled_ = true;
    onSwitch_ = {};
}

void EventDispatcher::setEnabled(bool on) {
    enabled_ = on;
    // Every call is reported, not only changes: observers see each switch the game makes.
    if (onSwitch_) onSwitch_(on);
    trace().touchEnabled(on);
}

bool EventDispatcher::hears(const TouchListener* l) const {
    return l->enabled && std::any_of(touch_.begin(), touch_.end(), [l](const TouchEntry& e) {
               return e.l.get() == l && e.owner->isRunning();
           });
}

void EventDispatcher::began(const Touch& touch) {
    const Scene* scene = Director::instance().runningScene();
    if (!scene) return;
    std::unordered_map<const Node*, std::size_t> rank;
    numberInDrawingOrder(scene, rank);
    struct Candidate { RefPtr<TouchListener> l; std::size_t rank; };
    std::vector<Candidate> asked;
    for (const TouchEntry& e : touch_) {
        if (auto found = rank.find(e.owner); found != rank.end()) asked.push_back({e.l, found->second});
    }
    // Topmost first; listeners of one node in the order they were added.
    std::stable_sort(asked.begin(), asked.end(), [](const Candidate& a, const Candidate& b) { return a.rank > b.rank; });
    for (const Candidate& c : asked) {
        if (!hears(c.l.get()) || !c.l->onBegan) continue;
        if (!c.l->onBegan(touch)) continue;
        claimed_.push_back(c.l);
        if (c.l->swallowTouches) break;
    }
}

void EventDispatcher::dispatchTouch(TouchPhase phase, int id, Vec2 designLocation) {
    const bool ends = phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;
    if (!enabled_) {
        // The end of a touch is dropped too, and the touch forgotten.
        if (ends && tracking_ && id == current_.id) {
            tracking_ = false;
            claimed_.clear();
        }
        return;
    }
    if (phase == TouchPhase::Began) {
        if (tracking_) return;  // one finger at a time
        tracking_ = true;
        current_ = {id, designLocation, designLocation, designLocation};
        claimed_.clear();
        began(current_);
        return;
    }
    if (!tracking_ || id != current_.id) return;
    current_.previousLocation = current_.location;
    current_.location = designLocation;
    const Touch touch = current_;
    const std::vector<RefPtr<TouchListener>> claimers = claimed_;
    if (ends) {
        tracking_ = false;
        claimed_.clear();
    }
    for (const RefPtr<TouchListener>& l : claimers) {
        if (!hears(l.get())) continue;
        const auto& handler = phase == TouchPhase::Moved ? l->onMoved
                              : phase == TouchPhase::Ended ? l->onEnded
                                                           : l->onCancelled;
        if (handler) handler(touch);
    }
}

void EventDispatcher::dispatchKey(KeyCode key, bool pressed) {
    if (!enabled_) return;
    const std::vector<KeyEntry> listeners = keys_;
    for (const KeyEntry& e : listeners) {
        // A handler may remove listeners (or their nodes) that come after it.
        const bool stillThere = std::any_of(keys_.begin(), keys_.end(), [&e](const KeyEntry& k) {
            return k.l.get() == e.l.get() && k.owner == e.owner;
        });
        if (!stillThere || !e.owner->isRunning()) continue;
        const auto& handler = pressed ? e.l->onPressed : e.l->onReleased;
        if (handler) handler(key);
    }
}

std::size_t EventDispatcher::listenerCount() const { return touch_.size() + keys_.size(); }

}  // namespace eng
