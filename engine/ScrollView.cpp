/*
 * Scrolls content sideways by moving one inner container under a fixed view. The container's x
 * runs from leftmostX(), at the right end, up to 0, at the left end. Two things move it over time:
 * a finger, through the touch handlers, and a timed scroll, which startScroll sets up and update
 * advances each frame. Starting a drag stops the timed scroll, and releasing past an end starts
 * one to spring back.
 */
#include "engine/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/Actions.h"
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/Input.h"

namespace eng {

namespace {

constexpr float kDragThreshold = 10;    // design units a finger travels before the view scrolls
constexpr float kBounceBackTime = 0.3f;  // seconds to spring back from an overshoot
constexpr float kOvershootFactor = 0.5f; // past an end, content follows half the finger

// Goes through the whole subtree, including children of buttons. The handles keep every button
// found alive while the caller works through the list, even if the tree changes meanwhile.
void collectButtons(Node* node, std::vector<RefPtr<Button>>& out) {
    for (Node* child : node->children()) {
        if (child->type() == NodeType::Button) out.emplace_back(static_cast<Button*>(child));
        collectButtons(child, out);
    }
}

}  // namespace

ScrollView::ScrollView() = default;

ScrollView* ScrollView::create(Size viewSize) {
    auto* view = new ScrollView();
    view->autorelease();
    view->setContentSize(viewSize);
    view->inner_ = Node::create();
    view->addChild(view->inner_);
    // Needs both the view size and the container, so it comes after them.
    view->setInnerContainerSize(viewSize);
    return view;
}

void ScrollView::addContent(Node* child, int z, int tag) { inner_->addChild(child, z, tag); }

void ScrollView::setViewSize(Size s) {
    setContentSize(s);
    // Passing the container's own size back re-applies the minimum and the position for the new
    // view. A container 480 wide stays 480 when the view shrinks from 480 to 320, and leftmostX()
    // becomes -160.
    setInnerContainerSize(innerContainerSize());
}

// The container is never smaller than the view; its top stays at the view's top.
void ScrollView::setInnerContainerSize(Size s) {
    const Size view = contentSize();
    inner_->setContentSize({std::max(s.width, view.width), std::max(s.height, view.height)});
    // Set after the size, because clampX reads the new width. With a view 300 high and a container
    // of 500, y is -200.
    inner_->setPosition(clampX(inner_->x()), view.height - inner_->contentSize().height);
}

Size ScrollView::innerContainerSize() const { return inner_->contentSize(); }

// Zero or negative as long as the container is at least as wide as the view, which clampX needs
// for a valid range. A view of 480 over a container of 1200 gives -720.
float ScrollView::leftmostX() const { return contentSize().width - inner_->contentSize().width; }

float ScrollView::clampX(float x) const { return std::clamp(x, leftmostX(), 0.0f); }

void ScrollView::setInnerX(float x) { inner_->setPosition(x, inner_->y()); }

void ScrollView::jumpToLeft() {
    autoScroll_ = false;
    setInnerX(0);
}

void ScrollView::jumpToRight() {
    autoScroll_ = false;
    setInnerX(leftmostX());
}

void ScrollView::scrollToPercentHorizontal(float percent, float seconds, bool attenuated) {
    const float clamped = percent > 0 ? std::min(percent, 100.0f) : 0.0f;  // NaN too
    // With leftmostX() at -720, 25 percent is x = -180.
    startScroll(leftmostX() * clamped / 100, seconds, attenuated);
}

void ScrollView::startScroll(float targetX, float seconds, bool attenuated) {
    // Zero, negative and NaN durations all jump at once, so update never divides by such a time.
    if (!(seconds > 0)) {
        autoScroll_ = false;
        setInnerX(targetX);
        return;
    }
    autoScroll_ = true;
    autoFrom_ = inner_->x();
    autoTo_ = targetX;
    autoTime_ = seconds;
    autoElapsed_ = 0;
    autoAttenuated_ = attenuated;
}

float ScrollView::horizontalPercent() const {
    const float range = -leftmostX();
    // A container no wider than the view has no range and reports 0. While overshooting, the
    // result can fall below 0 or exceed 100.
    return range > 0 ? -inner_->x() / range * 100 : 0;
}

bool ScrollView::isScrolling() const { return autoScroll_ || dragging_; }

Rect ScrollView::clipRect() const {
    const Size view = contentSize();
    return nodeToWorldTransform().applyRect({0, 0, view.width, view.height});
}

void ScrollView::onEnter() {
    Node::onEnter();
    scheduleUpdate();
    if (!listener_) {
        listener_ = TouchListener::create();
        listener_->swallowTouches = true;
        listener_->onBegan = [this](const Touch& t) { return touchBegan(t); };
        listener_->onMoved = [this](const Touch& t) { touchMoved(t); };
        listener_->onEnded = [this](const Touch& t) { touchEnded(t); };
        listener_->onCancelled = [this](const Touch& t) { touchEnded(t); };
    }
    EventDispatcher& dispatcher = EventDispatcher::instance();
    // Removing first leaves a single registration when the view enters again with the same
    // listener.
    dispatcher.removeListenersOf(this);
    dispatcher.addTouchListener(listener_.get(), this);
}

void ScrollView::update(float dt) {
    if (!autoScroll_ || !(dt > 0)) return;
    autoElapsed_ += dt;
    const float progress = std::min(1.0f, autoElapsed_ / autoTime_);
    const float eased = autoAttenuated_ ? easeAttenuated(progress) : progress;
    // The last step takes the target itself, so rounding in the easing leaves no offset.
    setInnerX(progress >= 1 ? autoTo_ : autoFrom_ + (autoTo_ - autoFrom_) * eased);
    if (progress >= 1) autoScroll_ = false;
}

// Touches come from the view's own listener and from its buttons, which
// pass theirs on; the first to begin a touch wins, so none is handled twice.
// A touch whose end never came (input switched off meanwhile) is replaced
// by the next one.
bool ScrollView::touchBegan(const Touch& t) {
    const unsigned long long frame = Director::instance().frames();
    if (tracking_ && frame == beganFrame_ && t.startLocation == touchStartWorld_) return false;
    tracking_ = false;
    dragging_ = false;
    // A touch alone does not stop a timed scroll; only a drag does.
    if (!touch_ || !isRunning() || !clipRect().containsPoint(t.location)) return false;
    tracking_ = true;
    beganFrame_ = frame;
    dragging_ = false;
    touchStartWorld_ = t.startLocation;
    touchStart_ = convertToNodeSpace(t.location);
    containerStartX_ = inner_->x();
    return true;
}

void ScrollView::touchMoved(const Touch& t) {
    if (!tracking_) return;
    const Vec2 here = convertToNodeSpace(t.location);
    if (!dragging_) {
        const Vec2 travel = t.location - touchStartWorld_;
        // Travel counts in any direction, though only x is followed. A move of (6, 8) is exactly
        // 10 and does not yet start a drag.
        if (std::hypot(travel.x, travel.y) <= kDragThreshold) return;
        // The content follows from here, without a jump of the threshold.
        dragging_ = true;
        // Otherwise update would keep overwriting the position the finger sets.
        autoScroll_ = false;
        touchStart_ = here;
        containerStartX_ = inner_->x();
        std::vector<RefPtr<Button>> buttons;
        collectButtons(inner_, buttons);
        for (const auto& button : buttons) button->cancelTouch();
    }
    const float wanted = containerStartX_ + (here.x - touchStart_.x);
    const float inside = clampX(wanted);
    // With bounce, a wanted x of 40 has its limit at 0 and ends up at 20; without it, at 0.
    setInnerX(bounce_ ? inside + (wanted - inside) * kOvershootFactor : inside);
}

void ScrollView::touchEnded(const Touch& /*t*/) {
    if (!tracking_) return;
    tracking_ = false;
    // A tap that never became a drag leaves the position and any running scroll alone.
    if (!dragging_) return;
    dragging_ = false;
    if (const float inside = clampX(inner_->x()); inside != inner_->x()) {
        startScroll(inside, kBounceBackTime, true);
    }
}

}  // namespace eng
