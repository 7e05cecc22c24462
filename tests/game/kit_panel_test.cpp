// The level button panel: the tap and back-key paths to the host's chooser,
// the pressed button, the input lock and the completion pulse.
#include <string>
#include <vector>

#include "tests/support/TestActivity.h"

#include "engine/Audio.h"
#include "screens/SettingPanel.h"

namespace kittest {
namespace {

using Plain = TestActivity<kPlainFrame>;

// Opens a plain test activity on a virtual clock and checks how its level button and the back key
// lead to the host's chooser. Each case opens the activity, injects a tap or key, moves time to
// just before and just after a deadline, and reads the recorded events, the input switch and the
// class of the running layer. The activity pointer is shared by the helpers, so openActivity must
// run before button() is used, and it must not be used once the chooser has replaced the activity.
class PanelTest : public KitFixture {
protected:
    eng::Sprite* button() { return activity_->panel()->levelButton(); }
    // `wide` picks the squeezed wide-screen layout and `board` makes the host prefer the board
    // chooser. Calling it again inside a loop starts over with a new activity, so one case's
    // leftovers do not reach the next.
    void openActivity(bool wide = false, bool board = false) {
        activity_ = open<Plain>(wide, board);
        ASSERT_NE(activity_, nullptr);
    }
    // Sends a full press and release, since the panel acts on the release alone.
    void backKey() {
        runtime().backKey(true);
        runtime().backKey(false);
    }
    // Index of the first event of `type` (and `file`, for sound effects); -1 when none.
    int indexOf(const std::string& type, const std::string& file = "") {
        const auto& all = events();
        // Returns on the first match, so comparing two indices tells which event was recorded
        // earlier.
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (all[i].value("type", "") != type) continue;
            if (!file.empty() && all[i].value("file", "") != file) continue;
            return static_cast<int>(i);
        }
        return -1;
    }

    Plain* activity_ = nullptr;
};

struct ChooserCase {
    bool board;
    const char* chooser;
};
// The host's answer alone decides the target: false leads to the grid chooser, true to the board
// chooser.
constexpr ChooserCase kChoosers[] = {{false, "SubLevel2"}, {true, "LevelScreen3"}};

TEST_F(PanelTest, TheButtonStandsTopLeftAndWaitsReady) {
    openActivity();
    EXPECT_EQ(button()->file(), "Setting_LevelButton.png");
    EXPECT_EQ(button()->position(), eng::Vec2(70, 718));
    EXPECT_EQ(button()->localZOrder(), 1);
    EXPECT_EQ(button()->opacity(), 255);
    EXPECT_FLOAT_EQ(button()->scale(), 1.0f);
    EXPECT_FALSE(button()->isBusy());
}

TEST_F(PanelTest, ATapLeavesForTheHostsChooserAtTheDesignedTimes) {
    for (const ChooserCase& c : kChoosers) {
        SCOPED_TRACE(c.chooser);
        openActivity(false, c.board);
        const double start = now();
        tap(button());

        // Everything the activity was saying stops first, then the click.
        const int stopAll = indexOf("sfx_stop_all");
        const int click = indexOf("sfx", "button.mp3");
        ASSERT_GE(stopAll, 0);
        ASSERT_GE(click, 0);
        EXPECT_LT(stopAll, click);
        EXPECT_EQ(button()->opacity(), 254);
        EXPECT_TRUE(button()->isBusy());  // the bouncy pulse
        EXPECT_FALSE(inputOn());

        // Two deadlines run from the tap: input returns at 0.8 s and the scene changes at 1.0 s.
        // Each is probed a frame or two on either side, because events can only land on whole
        // frames.
        stepTo(start + 0.8 - 2 * kFrame);
        EXPECT_FALSE(inputOn());
        stepTo(start + 0.8 + kFrame);
        EXPECT_TRUE(inputOn());
        // Input is already back here, but the host has not yet been asked; the question comes only
        // when the wait is over.
        EXPECT_TRUE(hostCalls("oldSelectionLv").empty());

        stepTo(start + 1.0 - 2 * kFrame);
        EXPECT_EQ(layerClass(), "W4_TestView");
        stepTo(start + 1.0 + 2 * kFrame);
        EXPECT_EQ(layerClass(), c.chooser);
        EXPECT_EQ(hostCalls("oldSelectionLv").size(), 1u);
        EXPECT_EQ(sceneClasses(), std::vector<std::string>{c.chooser});
        EXPECT_EQ(sfx("button.mp3").size(), 1u);
    }
}

TEST_F(PanelTest, ASecondTapDuringTheWaitDoesNothing) {
    openActivity();
    const double start = now();
    tap(button());
    // 0.85 s lies between the input's return at 0.8 s and the scene change at 1.0 s, the one
    // window in which a second tap gets through to the button at all. It is the button's pressed
    // state that has to turn it down.
    stepTo(start + 0.85);  // input is back, the button still pressed
    ASSERT_TRUE(inputOn());
    tap(button());
    EXPECT_EQ(sfx("button.mp3").size(), 1u);
    EXPECT_EQ(eventsOfType("sfx_stop_all").size(), 1u);
    stepTo(start + 1.5);
    EXPECT_EQ(sceneClasses().size(), 1u);
    EXPECT_EQ(hostCalls("oldSelectionLv").size(), 1u);
}

TEST_F(PanelTest, ATapBesideTheButtonDoesNothing) {
    openActivity();
    tapAt({512, 384});
    step(1.5);
    EXPECT_TRUE(eventsOfType("sfx_stop_all").empty());
    EXPECT_TRUE(sfx("button.mp3").empty());
    EXPECT_EQ(button()->opacity(), 255);
    // Two touches are the Began and Ended halves of the one tap.
    EXPECT_EQ(layerClass(), "W4_TestView");
    // The activity underneath still heard the touch.
    EXPECT_EQ(activity_->touches.size(), 2u);
}

TEST_F(PanelTest, TheBackKeyLeavesQuicklyWithoutAClick) {
    for (const ChooserCase& c : kChoosers) {
        SCOPED_TRACE(c.chooser);
        openActivity(false, c.board);
        // The back key has its own, shorter deadlines: input is held for 0.05 s and the chooser
        // comes at 0.1 s, against 0.8 s and 1.0 s for a tap. It also leaves the button's opacity
        // at 255, where a tap sets 254.
        const double start = now();
        runtime().backKey(true);
        EXPECT_TRUE(eventsOfType("sfx_stop_all").empty());  // only the release counts
        runtime().backKey(false);
        EXPECT_EQ(eventsOfType("sfx_stop_all").size(), 1u);
        EXPECT_TRUE(sfx("button.mp3").empty());
        EXPECT_EQ(button()->opacity(), 255);
        EXPECT_FALSE(inputOn());
        stepTo(start + 0.05 + kFrame);
        EXPECT_TRUE(inputOn());
        stepTo(start + 0.1 - kFrame);
        EXPECT_EQ(layerClass(), "W4_TestView");
        stepTo(start + 0.1 + 2 * kFrame);
        EXPECT_EQ(layerClass(), c.chooser);
    }
}

TEST_F(PanelTest, TheBackKeyTwiceIsHeardTwiceAndLeavesOnce) {
    openActivity();
    const double start = now();
    backKey();
    stepTo(start + 0.05 + kFrame);  // the first hold is over
    backKey();
    // Unlike the button, the key has no pressed state, so a second release after the hold silences
    // the sounds again and starts another wait.
    EXPECT_EQ(eventsOfType("sfx_stop_all").size(), 2u);
    EXPECT_FALSE(inputOn());
    // The first wait ends at 0.1 s and the activity, panel and its second wait
    // with it, is gone a frame later: the chooser is built once.
    stepTo(start + 0.5);
    EXPECT_EQ(sceneClasses(), std::vector<std::string>{"SubLevel2"});
    EXPECT_EQ(hostCalls("oldSelectionLv").size(), 1u);
    EXPECT_EQ(layerClass(), "SubLevel2");
}

TEST_F(PanelTest, TheBackKeyDuringItsOwnHoldIsDropped) {
    openActivity();
    backKey();
    // With input still locked the second press is not heard, so just one stop-all is recorded;
    // compare the case above, where the hold had run out.
    backKey();  // still inside the 0.05 s hold
    step(0.5);
    EXPECT_EQ(sceneClasses().size(), 1u);
    EXPECT_EQ(eventsOfType("sfx_stop_all").size(), 1u);
}

TEST_F(PanelTest, LeavingEitherWayResumesPausedMusicBeforeSilencingTheActivity) {
    for (bool byTap : {true, false}) {
        SCOPED_TRACE(byTap ? "tap" : "back key");
        openActivity();
        auto& audio = eng::Audio::instance();
        ASSERT_FALSE(audio.musicFile().empty());  // the home screen's music
        audio.pauseMusic();                       // as a dance pauses it
        // Drops the events of opening and pausing, so the resume found below can only come from
        // leaving.
        clearEvents();
        if (byTap) {
            tap(button());
        } else {
            backKey();
        }
        EXPECT_FALSE(audio.isMusicPaused());
        int resume = -1;
        // indexOf compares type and file but not the action, hence a search of its own for the
        // music event that resumes.
        const auto& all = events();
        for (std::size_t i = 0; i < all.size() && resume < 0; ++i) {
            if (all[i].value("type", "") == "music" && all[i].value("action", "") == "resume")
                resume = static_cast<int>(i);
        }
        ASSERT_GE(resume, 0);
        EXPECT_LT(resume, indexOf("sfx_stop_all"));
    }
}

TEST_F(PanelTest, EveryPhaseOfATouchUpdatesThePanelsTouchPoint) {
    openActivity(true);
    // Squeezed about the centre: 100 units right of it on screen are 125 in the panel.
    struct Step {
        eng::TouchPhase phase;
        eng::Vec2 screen;
    };
    constexpr Step kSteps[] = {{eng::TouchPhase::Began, {612, 200}},
                               {eng::TouchPhase::Moved, {412, 300}},
                               {eng::TouchPhase::Ended, {512, 100}}};
    for (const Step& s : kSteps) {
        runtime().touch(s.phase, s.screen.x, s.screen.y);
        // Undoes the 0.8 squeeze about x = 512: screen 612 gives 512 + 100 / 0.8 = 637, 412 gives
        // 387, and the centre stays at 512. Height is not squeezed, so y passes through unchanged.
        EXPECT_NEAR(activity_->panel()->touchPoint().x, 512 + (s.screen.x - 512) / 0.8f, 1e-3);
        EXPECT_NEAR(activity_->panel()->touchPoint().y, s.screen.y, 1e-3);
    }
    EXPECT_EQ(layerClass(), "W4_TestView");
}

TEST_F(PanelTest, OtherKeysDoNothing) {
    openActivity();
    // Sent straight to the dispatcher, since the fixture's key helper covers the back key only.
    eng::EventDispatcher::instance().dispatchKey(eng::KeyCode::Other, true);
    eng::EventDispatcher::instance().dispatchKey(eng::KeyCode::Other, false);
    step(0.5);
    EXPECT_TRUE(eventsOfType("sfx_stop_all").empty());
    EXPECT_TRUE(sceneClasses().empty());
    EXPECT_TRUE(inputOn());
}

TEST_F(PanelTest, CompletionMakesTheButtonPulse) {
    openActivity();
    activity_->panel()->level_btn_action();
    const double start = now();
    struct Sample {
        double at;
        float scale;
    };
    // One beat lasts 0.6 s, 0.3 up to 1.1 and 0.3 back to 1.0. The last sample, 3.3 s, is five
    // beats and a half, so it finds the button large again only if the pulse keeps repeating.
    constexpr Sample kPulse[] = {{0.3, 1.1f}, {0.6, 1.0f}, {0.9, 1.1f}, {1.2, 1.0f}, {3.3, 1.1f}};
    for (const Sample& s : kPulse) {
        stepTo(start + s.at);
        EXPECT_NEAR(button()->scale(), s.scale, 0.01f) << "at " << s.at;
    }
    // A pulsing button still leads back.
    tap(button());
    stepTo(now() + 1.0 + 2 * kFrame);
    EXPECT_EQ(layerClass(), "SubLevel2");
}

TEST_F(PanelTest, OnAWideScreenTheButtonIsShiftedIntoTheSqueeze) {
    openActivity(true);
    // Squeezed about the centre, -40 lands at 512 - 552 * 0.8 = 70.4 on screen, nearly the 70 of
    // the normal layout.
    EXPECT_EQ(button()->position(), eng::Vec2(-40, 718));
    const double start = now();
    tap(button());
    EXPECT_EQ(button()->opacity(), 254);
    stepTo(start + 1.0 + 2 * kFrame);
    EXPECT_EQ(layerClass(), "SubLevel2");
}

}  // namespace
}  // namespace kittest
