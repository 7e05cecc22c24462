// Whether a window can open here, and a whole window run on SDL's offscreen
// video driver (a real window and renderer, nothing on a screen).
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "backends/window/Window.h"
#include "engine/Engine.h"

namespace {

// Sets or unsets an environment variable for one scope.
class EnvSetting {
public:
    EnvSetting(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~EnvSetting() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(WindowDisplay, NoDisplayVariablesMeansNoDisplay) {
    EnvSetting display("DISPLAY", nullptr), wayland("WAYLAND_DISPLAY", nullptr);
    std::string why;
    EXPECT_FALSE(win::displayAvailable(why));
    EXPECT_NE(why.find("DISPLAY"), std::string::npos) << why;
}

TEST(WindowDisplay, OffscreenDriverIsNoDisplay) {
    EnvSetting display("DISPLAY", ":99"), driver("SDL_VIDEODRIVER", "offscreen");
    std::string why;
    EXPECT_FALSE(win::displayAvailable(why));
    EXPECT_NE(why.find("offscreen"), std::string::npos) << why;
}

// A running scene whose touches land in `touched`: the node to schedule on.
eng::Node* runSceneRecordingTouches(std::vector<eng::Vec2>& touched) {
    eng::Scene* scene = eng::Scene::create();
    eng::Node* owner = eng::Node::create();
    scene->addChild(owner);
    eng::TouchListener* listener = eng::TouchListener::create();
    listener->onBegan = [&touched](const eng::Touch& t) { return touched.push_back(t.location), true; };
    eng::EventDispatcher::instance().addTouchListener(listener, owner);
    eng::Director::instance().runWithScene(scene);
    return owner;
}

class WindowRun : public ::testing::Test {
protected:
    void SetUp() override { eng::resetEngine(); }
    void TearDown() override {
        eng::resetEngine();
        eng::AutoreleasePool::drain();
        SDL_Quit();  // what video left behind (its D-Bus link) goes with it
    }
};

TEST_F(WindowRun, LaunchesRunsFramesAndEndsWhenTheWindowCloses) {
    // SDL's software renderer on the driver's own framebuffer: GL here brings
    // a driver library that never frees what it keeps.
    EnvSetting driver("SDL_VIDEODRIVER", "offscreen"), renderer("SDL_RENDER_DRIVER", "software"),
        framebuffer("SDL_FRAMEBUFFER_ACCELERATION", "0");
    std::vector<eng::Vec2> touched;
    eng::Size surfaceAtLaunch;
    const auto launch = [&] {
        surfaceAtLaunch = eng::Director::instance().surfaceSize();
        eng::Node* owner = runSceneRecordingTouches(touched);
        // After two frames, a click in the middle of the window, then close it.
        owner->scheduleOnce(
            [] {
                SDL_Event e{};
                e.type = SDL_MOUSEBUTTONDOWN;
                e.button.button = SDL_BUTTON_LEFT;
                e.button.x = 400;
                e.button.y = 300;
                SDL_PushEvent(&e);
                e.type = SDL_QUIT;
                SDL_PushEvent(&e);
            },
            2.0f / 60, "close");
    };

    win::WindowSettings settings;
    settings.surface = {800, 600};
    const int status = win::runWindow(settings, {}, launch);

    EXPECT_EQ(status, 0);
    EXPECT_EQ(surfaceAtLaunch, (eng::Size{800, 600}));
    EXPECT_GE(eng::Director::instance().frames(), 2u);
    EXPECT_EQ(touched, (std::vector<eng::Vec2>{{512, 384}}));
}

// The window resized after launch: the game keeps its 4:3 surface, centred,
// and a click where the design's middle and its corner are drawn lands
// there; a click beside the play area lands nowhere.
struct ResizeCase {
    const char* name;
    int width, height;
    SDL_Point middle, lowerLeft, beside;  // window pixels
};

constexpr ResizeCase kResizes[] = {
    {"Wide1280x720", 1280, 720, {640, 360}, {161, 719}, {80, 360}},
    {"Square700x700", 700, 700, {350, 350}, {1, 611}, {350, 40}},
};

void PrintTo(const ResizeCase& c, std::ostream* os) { *os << c.name; }

class WindowResized : public WindowRun, public ::testing::WithParamInterface<ResizeCase> {};

TEST_P(WindowResized, ClicksLandWhereTheGameIsDrawn) {
    const ResizeCase& c = GetParam();
    EnvSetting driver("SDL_VIDEODRIVER", "offscreen"), renderer("SDL_RENDER_DRIVER", "software"),
        framebuffer("SDL_FRAMEBUFFER_ACCELERATION", "0");
    std::vector<eng::Vec2> touched;
    const auto launch = [&] {
        eng::Node* owner = runSceneRecordingTouches(touched);
        owner->scheduleOnce([&c] { SDL_SetWindowSize(SDL_GetWindowFromID(1), c.width, c.height); }, 1.0f / 60,
                            "resize");
        owner->scheduleOnce(
            [&c] {
                for (const SDL_Point at : {c.middle, c.lowerLeft, c.beside}) {
                    SDL_Event e{};
                    e.button.button = SDL_BUTTON_LEFT;
                    e.button.x = at.x;
                    e.button.y = at.y;
                    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
                        e.type = type;
                        SDL_PushEvent(&e);
                    }
                }
                SDL_Event quit{};
                quit.type = SDL_QUIT;
                SDL_PushEvent(&quit);
            },
            4.0f / 60, "click");
    };
    win::WindowSettings settings;
    settings.surface = {800, 600};
    ASSERT_EQ(win::runWindow(settings, {}, launch), 0);

    EXPECT_EQ(eng::Director::instance().surfaceSize(), (eng::Size{800, 600}));
    ASSERT_EQ(touched.size(), 2u);
    EXPECT_NEAR(touched[0].x, 512, 1.5f);
    EXPECT_NEAR(touched[0].y, 384, 1.5f);
    EXPECT_NEAR(touched[1].x, 0, 1.5f);
    EXPECT_NEAR(touched[1].y, 0, 1.5f);
}

INSTANTIATE_TEST_SUITE_P(Sizes, WindowResized, ::testing::ValuesIn(kResizes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
