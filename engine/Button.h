#pragma once
// A picture button: hit when its world box holds the touch (inside a scroll
// view, only where the view shows it).
#include <functional>
#include <string>

#include "engine/Input.h"
#include "engine/Node.h"

namespace eng {

class Button : public Node {
public:
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "");
    NodeType type() const override { return NodeType::Button; }
    std::string file() const override { return shownFile(); }

    // Began, moved, ended (lifted inside) or cancelled (lifted outside, or the
    // scroll view it sits in started to scroll).
    using Handler = std::function<void(Button*, TouchPhase)>;
    void setHandler(Handler h) { handler_ = std::move(h); }
    void setSwallowTouches(bool s);
    bool swallowsTouches() const;
    void setEnabled(bool e) { enabled_ = e; }
    bool isEnabled() const { return enabled_; }
    bool isHighlighted() const { return highlighted_; }
    const std::string& pressedFile() const { return pressed_; }
    // The picture drawn now (pressed while held, if it has one).
    const std::string& shownFile() const;

    // Registers the button's touch listener with the event dispatcher.
    void onEnter() override;
    // Engine use: the scroll view cancels the touches of its buttons.
    void cancelTouch();

protected:
    Button();
    // The world box holds the point and so does every scroll view around it.
    bool hitTest(Vec2 world) const;

private:
    bool touchBegan(const Touch& t);
    void touchMoved(const Touch& t);
    void touchEnded(const Touch& t, bool cancelled);
    void report(TouchPhase phase);
    bool stillOnIt(Vec2 world) const;

    std::string normal_, pressed_, disabled_;
    Handler handler_;
    bool enabled_ = true;
    bool highlighted_ = false;
    bool tracking_ = false;  // the touch still reports to the handler
    bool claimed_ = false;   // the listener holds the touch (also after a cancel)
    bool swallow_ = true;
    Rect boxAtBegan_{};  // the world box when the touch began
    RefPtr<TouchListener> listener_;
};

}  // namespace eng
