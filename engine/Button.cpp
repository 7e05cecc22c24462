#include "engine/Button.h"

#include "engine/Pictures.h"
#include "engine/ScrollView.h"

namespace eng {

namespace {

bool shownOnScreen(const Node* node) {
    for (; node; node = node->parent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

ScrollView* enclosingScrollView(Node* node) {
    for (Node* n = node->parent(); n; n = n->parent()) {
        if (n->type() == NodeType::ScrollView) return static_cast<ScrollView*>(n);
    }
    return nullptr;
}

}  // namespace

Button::Button() { setAnchorPoint({0.5f, 0.5f}); }

Button* Button::create(const std::string& normal, const std::string& pressed,
                       const std::string& disabled) {
    auto* button = new Button();
    button->autorelease();
    button->normal_ = normal;
    button->pressed_ = pressed;
    button->disabled_ = disabled;
    Pictures& pictures = Pictures::instance();
    if (const auto size = pictures.size(normal)) button->setContentSize(*size);
    // Looked up now so a missing picture is reported when the button is made.
    for (const std::string* other : {&pressed, &disabled}) {
        if (!other->empty()) pictures.size(*other);
    }
    return button;
}

void Button::setSwallowTouches(bool s) {
    swallow_ = s;
    if (listener_) listener_->swallowTouches = s;
}

bool Button::swallowsTouches() const { return swallow_; }

const std::string& Button::shownFile() const {
    if (!enabled_ && !disabled_.empty()) return disabled_;
    if (highlighted_ && !pressed_.empty()) return pressed_;
    return normal_;
}

bool Button::hitTest(Vec2 world) const {
    if (!worldBox().containsPoint(world)) return false;
    for (const Node* n = parent(); n; n = n->parent()) {
        if (n->type() == NodeType::ScrollView &&
            !static_cast<const ScrollView*>(n)->clipRect().containsPoint(world)) {
            return false;  // scrolled out of the view's window
        }
    }
    return true;
}

// The finger is still on what it began on when it is over the button now, or
// over where the button was when the touch began: a view gliding under a
// still finger must not turn its tap into a miss (a real drag cancels the
// touch through the view instead).
bool Button::stillOnIt(Vec2 world) const {
    return hitTest(world) || boxAtBegan_.containsPoint(world);
}

void Button::onEnter() {
    Node::onEnter();
    if (!listener_) {
        listener_ = TouchListener::create();
        listener_->onBegan = [this](const Touch& t) { return touchBegan(t); };
        listener_->onMoved = [this](const Touch& t) { touchMoved(t); };
        listener_->onEnded = [this](const Touch& t) { touchEnded(t, false); };
        listener_->onCancelled = [this](const Touch& t) { touchEnded(t, true); };
    }
    listener_->swallowTouches = swallow_;
    // The button's one listener: entering again after an exit must not add a second.
    EventDispatcher& dispatcher = EventDispatcher::instance();
    dispatcher.removeListenersOf(this);
    dispatcher.addTouchListener(listener_.get(), this);
}

void Button::cancelTouch() {
    if (!tracking_) return;
    tracking_ = false;
    highlighted_ = false;
    report(TouchPhase::Cancelled);
}

void Button::report(TouchPhase phase) {
    if (!handler_) return;
    RefPtr<Button> keep(this);  // the handler may remove the button
    const Handler handler = handler_;
    handler(this, phase);
}

// A touch on a button inside a scroll view is also the view's: dragging
// from a button still scrolls, and the view cancels the button then.
bool Button::touchBegan(const Touch& t) {
    if (!enabled_ || !shownOnScreen(this) || !hitTest(t.location)) return false;
    claimed_ = true;
    tracking_ = true;
    boxAtBegan_ = worldBox();
    highlighted_ = true;
    if (ScrollView* view = enclosingScrollView(this)) view->touchBegan(t);
    report(TouchPhase::Began);
    return true;
}

void Button::touchMoved(const Touch& t) {
    if (!claimed_) return;
    RefPtr<Button> keep(this);
    if (ScrollView* view = enclosingScrollView(this)) view->touchMoved(t);
    if (!tracking_) return;
    highlighted_ = stillOnIt(t.location);
    report(TouchPhase::Moved);
}

void Button::touchEnded(const Touch& t, bool cancelled) {
    if (!claimed_) return;
    claimed_ = false;
    RefPtr<Button> keep(this);
    if (ScrollView* view = enclosingScrollView(this)) view->touchEnded(t);
    if (!tracking_) return;
    tracking_ = false;
    highlighted_ = false;
    report(!cancelled && stillOnIt(t.location) ? TouchPhase::Ended : TouchPhase::Cancelled);
}

}  // namespace eng
