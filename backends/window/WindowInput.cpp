#include "backends/window/WindowInput.h"

#include <SDL.h>

#include "engine/Director.h"

namespace win {

namespace {

bool isBackKey(SDL_Keycode key) {
    return key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK;
}

// Fingers arrive in 0..1 of the window.
eng::Vec2 fingerPixel(const SDL_TouchFingerEvent& f) {
    const eng::Size surface = eng::Director::instance().surfaceSize();
    return {f.x * surface.width, f.y * surface.height};
}

}  // namespace

void WindowInput::handle(const SDL_Event& event) {
    using Phase = eng::TouchPhase;
    switch (event.type) {
        // SDL also reports fingers as mouse events (SDL_TOUCH_MOUSEID): the
        // finger events already carry them.
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
                pointer_ != Pointer::None)
                break;
            pointer_ = Pointer::Mouse;
            touch(Phase::Began, float(event.button.x), float(event.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID || pointer_ != Pointer::Mouse) break;
            touch(Phase::Moved, float(event.motion.x), float(event.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
                pointer_ != Pointer::Mouse)
                break;
            pointer_ = Pointer::None;
            touch(Phase::Ended, float(event.button.x), float(event.button.y));
            break;

        // Only the first finger down counts until it lifts.
        case SDL_FINGERDOWN:
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID || pointer_ != Pointer::None) break;
            pointer_ = Pointer::Finger;
            finger_ = event.tfinger.fingerId;
            touch(Phase::Began, fingerPixel(event.tfinger).x, fingerPixel(event.tfinger).y);
            break;
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (pointer_ != Pointer::Finger || event.tfinger.fingerId != finger_) break;
            const bool lifted = event.type == SDL_FINGERUP;
            if (lifted) pointer_ = Pointer::None;
            const eng::Vec2 at = fingerPixel(event.tfinger);
            touch(lifted ? Phase::Ended : Phase::Moved, at.x, at.y);
            break;
        }

        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (event.key.repeat) break;
            eng::EventDispatcher::instance().dispatchKey(
                isBackKey(event.key.keysym.sym) ? eng::KeyCode::Back : eng::KeyCode::Other,
                event.type == SDL_KEYDOWN);
            break;

        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    eng::Director::instance().setSurfaceSize(
                        {float(event.window.data1), float(event.window.data2)});
                    break;
                case SDL_WINDOWEVENT_MINIMIZED: toBackground(); break;
                case SDL_WINDOWEVENT_RESTORED: toForeground(); break;
                default: break;
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND: toBackground(); break;
        case SDL_APP_DIDENTERFOREGROUND: toForeground(); break;
        case SDL_QUIT:
        case SDL_APP_TERMINATING: quit_ = true; break;
        default: break;
    }
}

void WindowInput::touch(eng::TouchPhase phase, float pixelX, float pixelY) {
    lastX_ = pixelX;
    lastY_ = pixelY;
    const eng::Vec2 at = eng::Director::instance().surfaceToDesign({pixelX, pixelY});
    eng::EventDispatcher::instance().dispatchTouch(phase, 0, at);
}

// The minimised window and the mobile app events can both announce one
// change: each side is told once.
void WindowInput::toBackground() {
    if (background_) return;
    background_ = true;
    // A finger held while the app leaves never lifts for us.
    if (pointer_ != Pointer::None) {
        pointer_ = Pointer::None;
        touch(eng::TouchPhase::Cancelled, lastX_, lastY_);
    }
    if (lifecycle_.background) lifecycle_.background();
}

void WindowInput::toForeground() {
    if (!background_) return;
    background_ = false;
    if (lifecycle_.foreground) lifecycle_.foreground();
}

}  // namespace win
