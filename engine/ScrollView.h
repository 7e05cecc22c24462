#pragma once
// A horizontal scroll view: a clipping window over an inner container.
#include "engine/Input.h"
#include "engine/Node.h"

namespace eng {

class ScrollView : public Node {
public:
    static ScrollView* create(Size viewSize);
    NodeType type() const override { return NodeType::ScrollView; }

    // Children added to the view go into the inner container.
    Node* innerContainer() const { return inner_; }
    void addContent(Node* child, int z = 0, int tag = -1);
    void setInnerContainerSize(Size s);
    Size innerContainerSize() const;
    void setViewSize(Size s);

    void setTouchEnabled(bool on) { touch_ = on; }
    bool isTouchEnabled() const { return touch_; }
    void setBounceEnabled(bool on) { bounce_ = on; }
    void setScrollBarEnabled(bool on) { scrollBar_ = on; }
    bool isScrollBarEnabled() const { return scrollBar_; }
    void setBackgroundColor(Color3 c) { background_ = c; hasBackground_ = true; }
    bool hasBackground() const { return hasBackground_; }
    Color3 backgroundColor() const { return background_; }

    // The container's x runs from 0 (left end) to view width - inner width
    // (right end); a container smaller than the view grows to the view's size.
    void jumpToLeft();
    void jumpToRight();
    // percent 0 = left end, 100 = right end.
    void scrollToPercentHorizontal(float percent, float seconds, bool attenuated);
    float horizontalPercent() const;
    bool isScrolling() const;

    // The view's window in design space, for clipping and button hit tests.
    Rect clipRect() const;
    // True while a drag has moved far enough to scroll (buttons are cancelled).
    bool isDragging() const { return dragging_; }

    // Registers the view's touch listener and its per-frame update.
    void onEnter() override;
    void update(float dt) override;

    // Engine use: the view's listener, and its buttons passing their touches on.
    bool touchBegan(const Touch& t);
    void touchMoved(const Touch& t);
    void touchEnded(const Touch& t);

protected:
    ScrollView();

private:
    float leftmostX() const;
    float clampX(float x) const;
    void setInnerX(float x);
    void startScroll(float targetX, float seconds, bool attenuated);

    Node* inner_ = nullptr;
    bool touch_ = true, bounce_ = false, scrollBar_ = true, hasBackground_ = false;
    bool dragging_ = false;
    Color3 background_;
    // Automatic scroll in progress.
    bool autoScroll_ = false;
    float autoFrom_ = 0, autoTo_ = 0, autoTime_ = 0, autoElapsed_ = 0;
    bool autoAttenuated_ = false;
    bool tracking_ = false;
    Vec2 touchStart_;       // in the view's space
    Vec2 touchStartWorld_;
    unsigned long long beganFrame_ = 0;
    float containerStartX_ = 0;
    RefPtr<TouchListener> listener_;
};

}  // namespace eng
