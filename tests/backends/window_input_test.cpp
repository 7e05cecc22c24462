// SDL events as the engine's input: the mouse and the first finger as the
// single touch, the back keys, the app leaving and returning.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "backends/window/WindowInput.h"
#include "engine/Engine.h"

namespace {

using eng::TouchPhase;

// A touch as the listener got it, in design units. Equality is exact, floats included, so tests
// comparing whole lists use pixels that map without rounding.
struct Heard {
    TouchPhase phase;
    eng::Vec2 at;
    bool operator==(const Heard&) const = default;
};

// GoogleTest finds this by argument lookup and uses it to show a mismatch in words instead of raw
// bytes.
void PrintTo(const Heard& h, std::ostream* os) {
    *os << "phase " << int(h.phase) << " at (" << h.at.x << ", " << h.at.y << ")";
}

// Position is in window pixels, y downwards. `which` names the mouse; SDL_TOUCH_MOUSEID there
// marks an event SDL made from a finger.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// The held-buttons mask stays zero, so a drag can be known only from the press that came before
// it.
SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// Unlike the mouse, a finger's position is a fraction of the window, 0 to 1, y downwards.
// SDL_MOUSE_TOUCHID as the device marks a touch SDL made from the mouse.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// A non-zero `repeat` marks a key-down that comes from the key being held.
SDL_Event key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

// For SDL_WINDOWEVENT_SIZE_CHANGED the two data fields are the new width and height; minimising
// and restoring leave them at zero.
SDL_Event windowEvent(Uint8 what, int data1 = 0, int data2 = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.data1 = data1;
    e.window.data2 = data2;
    return e;
}

SDL_Event plain(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

// Feeds events straight to a WindowInput, past SDL's queue and with no window, and records what
// comes out at the engine's end: touches in heard_, keys in keys_, leaving and returning in
// lifecycle_.
class WindowInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::resetEngine();
        // Twice the design area: a pixel is half a unit.
        eng::Director::instance().setSurfaceSize({2048, 1536});
        scene_ = eng::Scene::create();
        eng::Director::instance().runWithScene(scene_.get());
        eng::Node* owner = eng::Node::create();
        scene_->addChild(owner);

        eng::TouchListener* touches = eng::TouchListener::create();
        // push_back returns nothing, so the comma lets one expression record the touch and still
        // return true.
        touches->onBegan = [this](const eng::Touch& t) { return heard_.push_back({TouchPhase::Began, t.location}), true; };
        touches->onMoved = [this](const eng::Touch& t) { heard_.push_back({TouchPhase::Moved, t.location}); };
        touches->onEnded = [this](const eng::Touch& t) { heard_.push_back({TouchPhase::Ended, t.location}); };
        touches->onCancelled = [this](const eng::Touch& t) { heard_.push_back({TouchPhase::Cancelled, t.location}); };
        eng::EventDispatcher::instance().addTouchListener(touches, owner);

        eng::KeyListener* keys = eng::KeyListener::create();
        keys->onPressed = [this](eng::KeyCode k) { keys_.push_back({k, true}); };
        keys->onReleased = [this](eng::KeyCode k) { keys_.push_back({k, false}); };
        eng::EventDispatcher::instance().addKeyListener(keys, owner);
    }

    void TearDown() override {
        // This reference goes first, so that it does not keep the scene alive past the engine's
        // reset and the draining of the pool.
        scene_.reset();
        eng::resetEngine();
        eng::AutoreleasePool::drain();
    }

    void feed(std::initializer_list<SDL_Event> events) {
        for (const SDL_Event& e : events) input_.handle(e);
    }

    std::string lifecycle_;
    // 'B' is written on leaving for the background, 'F' on coming back. The member is built with
    // the fixture, before SetUp sets the surface size, so touches must be mapped by a size learnt
    // after construction.
    win::WindowInput input_{{[this] { lifecycle_ += 'B'; }, [this] { lifecycle_ += 'F'; }}};
    eng::RefPtr<eng::Scene> scene_;
    std::vector<Heard> heard_;
    std::vector<std::pair<eng::KeyCode, bool>> keys_;
};

// The engine's y runs upwards and SDL's downwards: pixel (1024, 768) gives x 1024 / 2 = 512 and y
// 768 - 768 / 2 = 384, and the bottom row, 1536, gives y 0.
TEST_F(WindowInputTest, MouseIsTheTouchInDesignUnits) {
    feed({mouseMotion(10, 10),  // not pressed: nothing
          mouseButton(SDL_MOUSEBUTTONDOWN, 1024, 768),
          mouseMotion(1224, 768),
          mouseButton(SDL_MOUSEBUTTONUP, 0, 1536)});

    EXPECT_EQ(heard_, (std::vector<Heard>{{TouchPhase::Began, {512, 384}},
                                          {TouchPhase::Moved, {612, 384}},
                                          {TouchPhase::Ended, {0, 0}}}));
}

// SDL can report one finger both as a finger and as a mouse. Heeding both would make two touches
// of one tap.
TEST_F(WindowInputTest, OtherButtonsAndMiceMadeFromFingersAreIgnored) {
    feed({mouseButton(SDL_MOUSEBUTTONDOWN, 100, 100, 0, SDL_BUTTON_RIGHT),
          mouseButton(SDL_MOUSEBUTTONUP, 100, 100, 0, SDL_BUTTON_RIGHT),
          mouseButton(SDL_MOUSEBUTTONDOWN, 100, 100, SDL_TOUCH_MOUSEID),
          mouseMotion(200, 100, SDL_TOUCH_MOUSEID),
          mouseButton(SDL_MOUSEBUTTONUP, 200, 100, SDL_TOUCH_MOUSEID)});

    EXPECT_TRUE(heard_.empty());
}

// The finger that began the touch owns it until it lifts, whatever else is pressed or released
// meanwhile. Finger 7 at (0.5, 0.25) is 0.5 * 1024 = 512 across and 0.75 * 768 = 576 up. Finger 8
// was turned away earlier, yet its next press, once 7 is gone, begins a new touch.
TEST_F(WindowInputTest, OnlyTheFirstFingerCountsUntilItLifts) {
    feed({finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f),
          finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f),   // a second finger
          finger(SDL_FINGERMOTION, 8, 0.2f, 0.1f),
          mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5),  // and the mouse, meanwhile
          finger(SDL_FINGERMOTION, 7, 0.75f, 0.25f),
          finger(SDL_FINGERUP, 8, 0.2f, 0.1f),
          finger(SDL_FINGERUP, 7, 0.75f, 1.0f),
          finger(SDL_FINGERDOWN, 8, 0.0f, 0.0f)});

    EXPECT_EQ(heard_, (std::vector<Heard>{{TouchPhase::Began, {512, 576}},
                                          {TouchPhase::Moved, {768, 576}},
                                          {TouchPhase::Ended, {768, 0}},
                                          {TouchPhase::Began, {0, 768}}}));
}

// The reverse of the mouse made from a finger: the mouse event itself already counts as the touch.
TEST_F(WindowInputTest, FingersMadeFromTheMouseAreIgnored) {
    feed({finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)});
    EXPECT_TRUE(heard_.empty());
}

TEST_F(WindowInputTest, BackKeysAreOneCode) {
    const struct {
        SDL_Keycode sym;
        eng::KeyCode code;
    } cases[] = {{SDLK_ESCAPE, eng::KeyCode::Back},
                 {SDLK_BACKSPACE, eng::KeyCode::Back},
                 {SDLK_AC_BACK, eng::KeyCode::Back},
                 {SDLK_a, eng::KeyCode::Other}};
    for (const auto& c : cases) {
        keys_.clear();
        // Three events go in and two are expected: the repeat in the middle must not reach the
        // game as a second press.
        feed({key(SDL_KEYDOWN, c.sym), key(SDL_KEYDOWN, c.sym, 1), key(SDL_KEYUP, c.sym)});
        EXPECT_EQ(keys_, (std::vector<std::pair<eng::KeyCode, bool>>{{c.code, true}, {c.code, false}}))
            << SDL_GetKeyName(c.sym);
    }
}

// One leaving may arrive as a window event, an app event or both, so the input has to remember
// whether it is away. In the third case four events tell only "BF"; in the last, a return without
// a leaving tells nothing.
TEST_F(WindowInputTest, EachLeavingAndReturningIsToldOnce) {
    const SDL_Event minimised = windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    const SDL_Event restored = windowEvent(SDL_WINDOWEVENT_RESTORED);
    const SDL_Event leaving = plain(SDL_APP_WILLENTERBACKGROUND);
    const SDL_Event back = plain(SDL_APP_DIDENTERFOREGROUND);
    const struct {
        std::vector<SDL_Event> events;
        const char* told;
    } cases[] = {
        {{minimised, restored}, "BF"},
        {{leaving, back}, "BF"},
        {{minimised, leaving, back, restored}, "BF"},
        {{minimised, minimised, restored, restored, minimised}, "BFB"},
        {{restored}, ""},
    };
    for (const auto& c : cases) {
        // A fresh input for each case, because the fourth ends while away: with a shared one, the
        // lone restore after it would be told as 'F'.
        win::WindowInput input({[this] { lifecycle_ += 'B'; }, [this] { lifecycle_ += 'F'; }});
        lifecycle_.clear();
        for (const SDL_Event& e : c.events) input.handle(e);
        EXPECT_EQ(lifecycle_, c.told);
    }
}

// The cancel carries the last place the touch was known at: pixel (400, 200) is (200, 768 - 100).
// Once cancelled, the touch is over, and the button's later release must not add an Ended.
TEST_F(WindowInputTest, LeavingCancelsAHeldTouch) {
    feed({mouseButton(SDL_MOUSEBUTTONDOWN, 200, 200), mouseMotion(400, 200),
          windowEvent(SDL_WINDOWEVENT_MINIMIZED),
          mouseButton(SDL_MOUSEBUTTONUP, 400, 200)});  // its end no longer counts

    EXPECT_EQ(heard_, (std::vector<Heard>{{TouchPhase::Began, {100, 668}},
                                          {TouchPhase::Moved, {200, 668}},
                                          {TouchPhase::Cancelled, {200, 668}}}));
    EXPECT_EQ(lifecycle_, "B");
}

// At 800 x 600 a pixel is 1024 / 800 = 1.28 units, so 400 becomes 512 and 300 becomes 768 - 384 =
// 384. The release at (800, 0) shows that the area's far edge still counts as inside.
TEST_F(WindowInputTest, ResizedWindowMapsTouchesAnew) {
    feed({windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 800, 600),
          mouseButton(SDL_MOUSEBUTTONDOWN, 400, 300),
          mouseButton(SDL_MOUSEBUTTONUP, 800, 0)});

    // The game keeps the layout it launched with.
    EXPECT_EQ(eng::Director::instance().surfaceSize(), (eng::Size{2048, 1536}));
    EXPECT_EQ(heard_, (std::vector<Heard>{{TouchPhase::Began, {512, 384}},
                                          {TouchPhase::Ended, {1024, 768}}}));
}

// The fixture's layout is 4:3; the play area is drawn centred at its shape.
struct WindowSizeCase {
    const char* name;
    int width, height;
    SDL_Point playOrigin;  // the play area's upper left corner
    // The smaller of width / 1024 and height / 768, since the whole design area has to fit: at
    // 1280 x 720 these are 1.25 and 0.9375, so height decides.
    float pixelsPerUnit;
    SDL_Point margin;      // a pixel beside the play area; (-1, -1): there is none
};

// For 1280 x 720 the play area is 1024 * 0.9375 = 960 wide, which leaves (1280 - 960) / 2 = 160 at
// each side. For 700 x 700 it is 525 high, and the half pixel of 87.5 is dropped from the origin.
constexpr WindowSizeCase kWindowSizes[] = {
    {"At1280x720", 1280, 720, {160, 0}, 720.0f / 768, {80, 360}},
    {"At700x700", 700, 700, {0, 87}, 700.0f / 1024, {350, 40}},
    {"At1920x1080FullScreen", 1920, 1080, {240, 0}, 1080.0f / 768, {1800, 540}},
    {"At600x1000", 600, 1000, {0, 275}, 600.0f / 1024, {300, 900}},
    {"At800x600", 800, 600, {0, 0}, 600.0f / 768, {-1, -1}},
};

void PrintTo(const WindowSizeCase& c, std::ostream* os) { *os << c.name; }

// Adds parameters to the existing fixture, keeping its set-up and recording.
class WindowInputSizes : public WindowInputTest, public ::testing::WithParamInterface<WindowSizeCase> {};

TEST_P(WindowInputSizes, TouchesLandWhereThingsAreDrawn) {
    const WindowSizeCase& c = GetParam();
    feed({windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, c.width, c.height)});
    // Where the play button's middle (512, 240) and the music switch (75, 622) are drawn.
    auto drawnAt = [&c](float x, float y) {
        // Goes from design units to pixels, turning y over, independently of the code under test.
        // At 1280 x 720 the play button's middle is drawn at (160 + 480, 528 * 0.9375) = (640,
        // 495).
        return SDL_Point{static_cast<int>(std::lround(c.playOrigin.x + x * c.pixelsPerUnit)),
                         static_cast<int>(std::lround(c.playOrigin.y + (768 - y) * c.pixelsPerUnit))};
    };
    const SDL_Point play = drawnAt(512, 240), music = drawnAt(75, 622);
    feed({mouseButton(SDL_MOUSEBUTTONDOWN, play.x, play.y), mouseButton(SDL_MOUSEBUTTONUP, play.x, play.y),
          mouseButton(SDL_MOUSEBUTTONDOWN, music.x, music.y), mouseButton(SDL_MOUSEBUTTONUP, music.x, music.y)});
    ASSERT_EQ(heard_.size(), 4u);
    const float unit = 1 / c.pixelsPerUnit;  // a pixel's rounding, in design units
    for (std::size_t i = 0; i < 4; ++i) {
        // The first two entries are the button's press and release, the last two the switch's.
        const eng::Vec2 want = i < 2 ? eng::Vec2{512, 240} : eng::Vec2{75, 622};
        EXPECT_NEAR(heard_[i].at.x, want.x, unit) << i;
        EXPECT_NEAR(heard_[i].at.y, want.y, unit) << i;
    }

    // A press beside the play area is nobody's, up to its release.
    if (c.margin.x < 0) return;
    // The touches checked above must go, or the list could not be empty at the end. The drag then
    // enters the play area and is released there, and still must not become a touch.
    heard_.clear();
    feed({mouseButton(SDL_MOUSEBUTTONDOWN, c.margin.x, c.margin.y), mouseMotion(play.x, play.y),
          mouseButton(SDL_MOUSEBUTTONUP, play.x, play.y)});
    EXPECT_TRUE(heard_.empty());
}

// The names become part of the test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Windows, WindowInputSizes, ::testing::ValuesIn(kWindowSizes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowInputTest, FullScreenKeysAreTheWindowsNotTheGames) {
    SDL_Event altEnter = key(SDL_KEYDOWN, SDLK_RETURN);
    altEnter.key.keysym.mod = KMOD_LALT;
    const struct {
        const char* name;
        SDL_Event down;
        bool toggles;
    } cases[] = {{"F11", key(SDL_KEYDOWN, SDLK_F11), true},
                 {"Alt+Enter", altEnter, true},
                 {"Enter", key(SDL_KEYDOWN, SDLK_RETURN), false}};
    for (const auto& c : cases) {
        keys_.clear();
        // The release copies the press, so Alt is still held in it. Both halves must stay from the
        // game: a key-up alone would already fill keys_.
        SDL_Event up = c.down;
        up.type = SDL_KEYUP;
        feed({c.down, up});
        EXPECT_EQ(input_.takeFullScreenToggle(), c.toggles) << c.name;
        // Taking the toggle clears it; otherwise whoever asks every frame would switch back and
        // forth.
        EXPECT_FALSE(input_.takeFullScreenToggle()) << c.name << ": told once";
        EXPECT_EQ(keys_.empty(), c.toggles) << c.name;
    }
}

TEST_F(WindowInputTest, ClosingTheWindowAsksToQuit) {
    EXPECT_FALSE(input_.quitRequested());
    feed({plain(SDL_QUIT)});
    EXPECT_TRUE(input_.quitRequested());
}

}  // namespace
