#pragma once
// SDL events into the engine: the mouse and the first finger as the single
// touch, the back keys, and the app leaving and returning.
#include <cstdint>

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

private:
    enum class Pointer { None, Mouse, Finger };
    void touch(eng::TouchPhase phase, float pixelX, float pixelY);
    void toBackground();
    void toForeground();

    Lifecycle lifecycle_;
    Pointer pointer_ = Pointer::None;
    int64_t finger_ = 0;  // the finger followed while pointer_ is Finger
    float lastX_ = 0, lastY_ = 0;  // where the touch was last, in window pixels
    bool background_ = false;
    bool quit_ = false;
};

}  // namespace win
