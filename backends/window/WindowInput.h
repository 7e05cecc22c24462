#pragma once
// SDL events into the engine: the mouse and the first finger as the single
// touch, the back keys, and the app leaving and returning. Touches map
// through the window's viewport: the game keeps the shape of the surface it
// was laid out for (the director's), centred in whatever size the window has.
#include <cstdint>
#include <utility>

#include "backends/window/Window.h"
#include "engine/Input.h"

union SDL_Event;

namespace win {

class WindowInput {
public:
    explicit WindowInput(Lifecycle lifecycle) : lifecycle_(std::move(lifecycle)) {}
    void handle(const SDL_Event& event);
    bool quitRequested() const { return quit_; }
    bool inBackground() const { return background_; }
    // The window's size in the pixels the mouse reports (SDL tells of resizes).
    void setWindowSize(eng::Size size) { window_ = size; }
    // F11 or Alt+Enter since the last ask.
    bool takeFullScreenToggle() { return std::exchange(toggleFullScreen_, false); }

private:
    enum class Pointer { None, Mouse, Finger };
    void touch(eng::TouchPhase phase, float pixelX, float pixelY);
    bool fullScreenKey(const SDL_Event& event) const;
    void toBackground();
    void toForeground();

    Lifecycle lifecycle_;
    Pointer pointer_ = Pointer::None;
    int64_t finger_ = 0;  // the finger followed while pointer_ is Finger
    float lastX_ = 0, lastY_ = 0;  // where the touch was last, in window pixels
    eng::Size window_{};  // none: the window is still at the director's surface size
    eng::Size windowSize() const;
    bool toggleFullScreen_ = false;
    bool background_ = false;
    bool quit_ = false;
};

}  // namespace win
