#include "backends/window/WindowInput.h"

#include <SDL.h>

#include <cmath>
#include <optional>

#include "backends/draw/Viewport.h"
#include "engine/Director.h"

namespace win {

namespace {

bool isBackKey(SDL_Keycode key) {
    return key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK;
}

}  // namespace

eng::Size WindowInput::windowSize() const {
    return window_.width > 0 ? window_ : eng::Director::instance().surfaceSize();
}

bool WindowInput::fullScreenKey(const SDL_Event& event) const {
    const SDL_Keysym& key = event.key.keysym;
    const bool enter = key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER;
    return key.sym == SDLK_F11 || (enter && (key.mod & KMOD_ALT));
}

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
            // Fingers arrive in 0..1 of the window.
            touch(Phase::Began, event.tfinger.x * windowSize().width, event.tfinger.y * windowSize().height);
            break;
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (pointer_ != Pointer::Finger || event.tfinger.fingerId != finger_) break;
            const bool lifted = event.type == SDL_FINGERUP;
            if (lifted) pointer_ = Pointer::None;
            touch(lifted ? Phase::Ended : Phase::Moved, event.tfinger.x * windowSize().width,
                  event.tfinger.y * windowSize().height);
            break;
        }

        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (event.key.repeat) break;
            // The window's own keys: the game never hears them.
            if (fullScreenKey(event)) {
                if (event.type == SDL_KEYDOWN) toggleFullScreen_ = true;
                break;
            }
            eng::EventDispatcher::instance().dispatchKey(
                isBackKey(event.key.keysym.sym) ? eng::KeyCode::Back : eng::KeyCode::Other,
                event.type == SDL_KEYDOWN);
            break;

        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                // The game keeps the layout it launched with; only the viewport changes.
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    setWindowSize({float(event.window.data1), float(event.window.data2)});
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
    const eng::Director& director = eng::Director::instance();
    const eng::Size window = windowSize();
    const Viewport view = Viewport::fit(director.surfaceSize(), director.designSize(),
                                        static_cast<int>(std::lround(window.width)),
                                        static_cast<int>(std::lround(window.height)));
    // A touch begun beside the play area is nobody's: it is not followed.
    // One that strays out of it goes on along the edge, as at a screen's.
    std::optional<eng::Vec2> at = view.toDesign({pixelX, pixelY});
    if (phase == eng::TouchPhase::Began && !at) {
        pointer_ = Pointer::None;
        return;
    }
    lastX_ = pixelX;
    lastY_ = pixelY;
    eng::EventDispatcher::instance().dispatchTouch(phase, 0, at.value_or(view.toDesignClamped({pixelX, pixelY})));
}

// The minimised window and the mobile app events can both announce one
// change: each side is told once.
void WindowInput::toBackground() {
    if (background_) return;
    background_ = true;
    // A finger held while the app leaves never lifts for us.
    if (pointer_ != Pointer::None) {
        // With the pointer freed, a late mouse or finger release fails its check in handle(), so
        // the engine gets no Ended after Cancelled. The cancel also goes out before the host's
        // background callback runs.
        pointer_ = Pointer::None;
        touch(eng::TouchPhase::Cancelled, lastX_, lastY_);
    }
    if (lifecycle_.background) lifecycle_.background();
}

void WindowInput::toForeground() {
    // A restore that follows no move to the background, such as leaving the maximised state, stops
    // here.
    if (!background_) return;
    background_ = false;
    if (lifecycle_.foreground) lifecycle_.foreground();
}

}  // namespace win
